#pragma once
// One PTS line as the field converters write it: the point number text,
// the northing and easting in double and the elevation in single precision
// as format_number gives them, the description, CR LF.
//
//   append_pts_line(out, "101", 5000.1235, 4000, 100.5f, "CURB")
//     -> "101, 5000.1235, 4000, 100.5,CURB" CR LF
//   append_pts_line(out, 40.0f, ...) -> " 40, ..." (a number has its sign position)

#include <string>
#include <string_view>

namespace quorvel::points {

void append_pts_line(std::string& out, std::string_view number_text, double northing,
                     double easting, float elevation, std::string_view description);
// The same with the number written as a single-precision number.
void append_pts_line(std::string& out, float number, double northing, double easting,
                     float elevation, std::string_view description);

}  // namespace quorvel::points
