#pragma once
// An ASCII drawing as group code / value pairs, read in one pass over its
// text with no allocation:
//
//     0          code 0, value "LINE"
//   LINE
//    10          code 10, value " 4000 " (kept as it stands)
//    4000
//
// A code line is an integer with blanks (spaces or tabs) around it; the
// value line is the next line whole, its line end removed. Lines end with
// CR LF or LF; a text whose first line ends with a lone CR has CR line ends.

#include <cstddef>
#include <string_view>

namespace quorvel::dxfimport {

struct dxf_group {
  int code = 0;
  std::string_view value;  // the value line, blanks kept
  std::size_t line = 0;    // of the code line, from 1
};

enum class group_status {
  read,      // a whole group
  end,       // the text ended (a code line without its value line included)
  bad_code,  // a code line that is not an integer: the pairs are lost
};

struct group_cursor {
  const char* at = nullptr;
  const char* end = nullptr;
  std::size_t line = 0;    // lines taken so far
  char line_break = '\n';  // '\r' in a text with CR line ends
};

group_cursor start_groups(std::string_view text);
// On bad_code, group.line is the line of the bad code.
group_status next_group(group_cursor&, dxf_group& group);

// The text without the blanks around it.
std::string_view trim_blanks(std::string_view text);

}  // namespace quorvel::dxfimport
