#pragma once
// The plot's picture kept as a PNG file beside the work, named after the PTS
// file: an 8-bit palette image of the framebuffer, each 6-bit palette
// component widened to 8 bits (42 -> 170, 63 -> 255), as many palette
// entries as the pixels use and at least 16.
//
//   save_picture(disk, fb, "site.pts")  ->  site.png, 640x350, replaced whole
//
// The picture is put in place whole or not at all: a failure leaves the old
// file of that name as it was. It never replaces the point file it shows:
// that is refused as file_cause::same_file with the PTS name as detail.

#include <optional>
#include <string>
#include <string_view>

#include "core/job.hpp"
#include "platform/display.hpp"
#include "plot/plot_job.hpp"
#include "plot/plot_values.hpp"
#include "textio/disk.hpp"
#include "textio/file_error.hpp"

namespace quorvel::plot {

// The PTS name with the part after its last "." replaced by "png", in the
// current folder: "site.pts" -> "site.png", "a.b.pts" -> "a.b.png",
// "site" -> "site.png", "../jobs/site.pts" -> "site.png".
std::string picture_file_name(std::string_view pts_name);

struct picture_result {
  std::string name;  // of the picture file
  std::optional<textio::file_error> failure;
};

picture_result save_picture(textio::disk&, const platform::framebuffer&, std::string_view pts_name);

// The whole picture of a PTS file without a screen, as the viewer's "p"
// saves it: drawn on a display of the job's own, the text drawn into the
// pixels, then saved as above.
struct plot_picture_request {
  std::string_view pts_name;  // as the count line names it
  plot_values values;
  // A view given (as the viewer's keys would set it), drawn as the viewer
  // shows it after those keys, without the count that only its first
  // drawing shows. None: the viewer's first drawing, or the fitted view
  // (fitted_view) when that one hides most of the points.
  std::optional<view_parameters> view;
  bool fit = false;  // the fitted view, at the given view's ratio if any
};
picture_result write_plot_picture(textio::disk&, const plot_picture_request&, core::job_listener&);

}  // namespace quorvel::plot
