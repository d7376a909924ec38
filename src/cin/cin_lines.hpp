#pragma once
// The lines of a CIN coordinate file and their PTS counterparts, as text:
// the items are copied, never read as numbers.
//
//   store_line("101", "5000.25", "4000.5", "100.2", "CURB")
//     -> " Store 101 5000.25 4000.5 100.2 *CURB* /"
//   pts_line_from_store("Store 101 5000.25 4000.5 100.2 *CURB* /")
//     -> "101,5000.25,4000.5,100.2,CURB"

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::cin {

std::string store_line(std::string_view p, std::string_view n, std::string_view e,
                       std::string_view z, std::string_view d);

// Cuts a point line by positions and blanks: the point number runs from the
// 7th character to the next blank, then northing, easting and elevation each
// end at a blank, one character is skipped and the description ends at "*".
// Only the 80 characters after the point number take part. Positions count
// from the line's first character that is not a blank, so our own
// " Store 1 ..." reads back as "Store 1 ..." does; positions 1 to 6 are
// never looked at. Nothing when the line cannot be cut.
std::optional<std::string> pts_line_from_store(std::string_view line);

}  // namespace quorvel::cin
