#pragma once
// The numbers of a PTS line as format_number writes them (points/pts_line.hpp),
// most of them without its digit form: a number the source wrote with a few
// digits is, nearly always, the same digits in format_number's 16 (a single's
// 7) significant digits, and its distance from them says when: within a
// margin of half a unit of the last significant digit, the digits are laid
// out as format_number lays them out; otherwise format_number decides.
//
//   append_pts_number(out, 5000.1235, 4)   -> " 5000.1235"
//   append_pts_number(out, 0.5, 1)         -> " .5"
//   append_pts_number(out, 0.6618, 4)      -> " .6618000000000001" (format_number's own)

#include <cstdint>
#include <string>

namespace quorvel::formats {

// decimals: as the source wrote the value (beyond four, or computed: four).
void append_pts_number(std::string& out, double value, int decimals);
void append_pts_number(std::string& out, float value, int decimals);

}  // namespace quorvel::formats
