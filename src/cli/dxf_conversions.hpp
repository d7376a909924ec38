#pragma once
// The drawings of `quorvel convert`: points of any kind that is read drawn
// as DXF, as the drafting annotates them, and with --linework the lines of
// their field codes (dxfdraw/point_drawing.hpp):
//
//   quorvel convert site.pts --to dxf                  site.DXF, the points
//   quorvel convert job.gsi job.dxf --linework         and the lines of the codes of Layers.Dat
//   quorvel convert job.gsi job.dxf --linework codes.dat --2d --3d
//
// Every drawing defines the linetypes and layers it uses: those of the code
// table with --linework, else those of Layers.Dat of the current folder when
// there is one (as the drafting's drawing does), and the annotations'.

#include <iosfwd>
#include <optional>
#include <string>

#include "cli/failure.hpp"
#include "textio/disk.hpp"

namespace quorvel::cli {

struct conversion_context;
struct kind;

struct linework_options {
  std::optional<std::string> linework;  // the code table; "" for Layers.Dat
  bool flat_lines = false;              // --2d
  bool points_with_elevation = false;   // --3d
  bool any() const { return linework || flat_lines || points_with_elevation; }
  const std::string& code_table() const;  // the code table's name
};

// The code table of --linework, checked once before a batch: it can be
// read, and it is no file of points (the name after --linework is taken as
// the code table: "--linework job.gsi job.dxf" is a mistake said so). A line
// whose code cannot be a layer is said on err, and its points stay points:
//   quorvel: codes.dat: "A/B" is no code: a layer's name has no < > / \ " : ; ? * | = `
std::optional<failure> check_code_table(textio::disk& real, const linework_options&,
                                        std::ostream& err);

// A PTS file drawn, its records read as the drafting reads them.
std::optional<failure> run_pts_drawing(const conversion_context&);
// The points of a formats library reader drawn.
std::optional<failure> run_points_drawing(const conversion_context&);

}  // namespace quorvel::cli
