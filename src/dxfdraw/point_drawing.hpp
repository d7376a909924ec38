#pragma once
// A drawing of points from any file, written as the points come: each
// point annotated as the drafting annotates it (a POINT and its number,
// description and elevation texts), and with a code table the lines of the
// field codes (linework.hpp) as R12 polylines on the codes' layers, each
// written when it ends, those still open at the end of the points.
//
//   textio::output_file_sink sink(out);
//   point_drawing drawing(sink, tables, {.scale = 50, .lines = &codes});
//   for (each point) drawing.add(p);
//   drawing.finish();   // the open lines, the end lines; then out.commit()
//
// Lines are 3D polylines that carry each point's elevation, as breaklines
// (a point without one at 0), or flat ones; POINTs take their elevation
// (group 30) when asked.

#include <cstdint>
#include <string_view>

#include "dxfdraw/dxf_output.hpp"
#include "dxfdraw/dxf_tables.hpp"
#include "dxfdraw/linework.hpp"
#include "textio/byte_sink.hpp"

namespace quorvel::dxfdraw {

struct drawn_point {
  std::string_view number;  // as the number text shows it: "7", "STN1"
  double northing = 0, easting = 0;
  float elevation = 0;
  bool has_elevation = true;
  std::string_view description;  // the note text
  std::string_view code_text;    // where the code is read: the description, or the file's own
};

struct drawing_options {
  std::int16_t scale = 50;             // of the texts
  const code_table* lines = nullptr;   // none: points only
  bool flat_lines = false;             // lines at elevation 0 (2D polylines)
  bool points_with_elevation = false;  // POINTs with group 30
};

class point_drawing {
 public:
  // Writes the header and the tables to the file (or a conversion's stream).
  point_drawing(textio::byte_sink&, const dxf_tables&, const drawing_options&);
  point_drawing(const point_drawing&) = delete;
  point_drawing& operator=(const point_drawing&) = delete;

  void add(const drawn_point&);
  // The lines still open, then the end lines.
  void finish();
  long points() const { return points_; }
  long lines() const { return lines_; }

 private:
  void write_line(const code_line&);

  textio::byte_sink& file_;
  drawing_options options_;
  std::int16_t text_height_;
  code_table no_codes_;
  line_assembly assembly_;
  long points_ = 0, lines_ = 0;
};

}  // namespace quorvel::dxfdraw
