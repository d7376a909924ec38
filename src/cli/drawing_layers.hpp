#pragma once
// The drawings of `quorvel convert`: the options of the lines of the field
// codes, and the layers that every drawing of a batch defines, read once
// from the folder for the DXF writer (formats/dxf_kind.cpp), which reads no
// file:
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
#include "dxfdraw/dxf_tables.hpp"
#include "dxfdraw/linework.hpp"
#include "formats/formats.hpp"
#include "textio/disk.hpp"

namespace quorvel::cli {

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

// The layers of a batch's drawings and the codes of their lines, read from
// the real folder, and handed to the DXF writer through its options.
struct drawing_layers {
  dxfdraw::dxf_tables tables;
  dxfdraw::code_table codes;
};
std::optional<failure> read_drawing_layers(textio::disk& real, const linework_options&,
                                           std::int16_t scale, drawing_layers&);
// The DXF writer's options pointing at the layers (which outlive them).
void give_drawing_layers(formats::dxf_options&, const linework_options&, const drawing_layers&);

}  // namespace quorvel::cli
