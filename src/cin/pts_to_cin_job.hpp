#pragma once
// A PTS file copied, field by field as text, into a CIN coordinate file:
// the units line, then one Store line per record.
//
//   101,5000.25,4000.5,100.2,CURB   ->    Set Units Feet
//                                         Store 101 5000.25 4000.5 100.2 *CURB* /
//
// A record that cannot be read whole ends the file there: the lines before
// it are put in place and the failure is the result.

#include <string_view>

#include "core/record_converter.hpp"
#include "textio/disk.hpp"

namespace quorvel::cin {

core::record_conversion_result write_cin_file(textio::disk&, std::string_view source,
                                              std::string_view cin_file, core::line_listener&);

}  // namespace quorvel::cin
