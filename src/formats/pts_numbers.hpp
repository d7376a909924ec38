#pragma once
// The numbers of a PTS line as format_number writes them (points/pts_line.hpp),
// most of them without its digit form: a number the source wrote with a few
// digits is, nearly always, the same digits in format_number's 16 (a single's
// 7) significant digits, and its distance from them says when: within a
// margin of half a unit of the last significant digit, the digits are laid
// out as format_number lays them out; otherwise format_number decides.
//
//   put_pts_number(p, 5000.1235, 4)   -> " 5000.1235"
//   put_pts_number(p, 0.5, 1)         -> " .5"
//   put_pts_number(p, 0.6618, 4)      -> " .6618000000000001" (format_number's own)

#include <cstdint>
#include <string>

namespace quorvel::formats {

// decimals: as the source wrote the value (beyond four, or computed: four).
// The text is written at p, which must hold textio::max_number_text
// characters; its end is returned.
char* put_pts_number(char* p, double value, int decimals);
char* put_pts_number(char* p, float value, int decimals);

}  // namespace quorvel::formats
