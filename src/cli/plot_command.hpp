#pragma once
// `quorvel plot SOURCE.pts`: the screen plot's picture, as the viewer's "p"
// key saves it (plot/picture_job.hpp), without a terminal:
//
//   quorvel plot site.pts                  -> site.png, the viewer's first drawing
//   quorvel plot site.pts --fit            -> every point in view
//   quorvel plot site.pts --lines --zoom 2 -o big.png
//
// A view other than the viewer's first (a zoom, a pan, a ratio) is drawn as
// the viewer shows it after the keys that set it, without the count of
// points that only its first drawing shows. Without one, a file whose first
// point's view would hide most of its points is fitted as by --fit.

#include <optional>
#include <string>

#include "cli/environment.hpp"

namespace quorvel::cli {

struct plot_request {
  std::string source;                 // "-": standard input
  std::optional<std::string> output;  // -o; else the picture's name in the current folder
  bool lines = false;
  bool fit = false;  // excludes the zoom and the pans; the ratio stays
  std::optional<float> zoom, pan_x, pan_y;
  std::optional<double> ratio;
  bool overwrite = false;
};

int run_plot(environment&, const plot_request&);

}  // namespace quorvel::cli
