#pragma once
// A CIN coordinate file's point lines cut into PTS lines, the items copied
// as text; its first line is skipped, whatever it holds.
//
//    Set Units Feet
//    Store 101 5000.25 4000.5 100.2 *CURB* /   ->   101,5000.25,4000.5,100.2,CURB
//
// An empty file ends too soon at its first line. A line that cannot be cut
// is a record that cannot be read: the lines before it are put in place and
// the failure, with the line's number, is the result.

#include <string_view>

#include "core/record_converter.hpp"
#include "textio/disk.hpp"

namespace quorvel::cin {

core::record_conversion_result write_pts_from_cin(textio::disk&, std::string_view cin_file,
                                                  std::string_view pts_file, core::line_listener&);

}  // namespace quorvel::cin
