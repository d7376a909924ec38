#pragma once
// The converters' output: PTS lines gathered in memory and written to the
// output file in large pieces. A conversion writes what is pending before it
// puts the output in place, at its end or after its source failed, so every
// line made until then is in the file.
//
//   add_point_line(out, "101", 5000.1235, 4000, 100.5f, "CURB")
//     -> "101, 5000.1235, 4000, 100.5,CURB" CR LF

#include <string>
#include <string_view>

#include "textio/text_files.hpp"

namespace quorvel::fieldimport {

struct pts_output {
  textio::output_file* file = nullptr;  // the output written to; none keeps the lines in memory
  std::string pending{};                // lines not yet written
  long points_added = 0;                // point lines, for the summary of a conversion
};

// Point number text, then northing, easting (double) and elevation (single)
// as format_number gives them, then the description.
void add_point_line(pts_output&, std::string_view number_text, double northing, double easting,
                    float elevation, std::string_view description);
// The same with the number written as a single-precision number.
void add_point_line(pts_output&, float number, double northing, double easting, float elevation,
                    std::string_view description);
void add_text_line(pts_output&, std::string_view text);

// Writes what is pending to the file (nothing when it has no file).
void write_pending(pts_output&);

}  // namespace quorvel::fieldimport
