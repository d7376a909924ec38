#include "dxfimport/dxf_groups.hpp"

#include <cstring>

namespace quorvel::dxfimport {

namespace {

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool next_line(group_cursor& c, std::string_view& line) {
  if (c.at == c.end) return false;
  const char* start = c.at;
  auto* brk = static_cast<const char*>(std::memchr(start, c.line_break, std::size_t(c.end - start)));
  const char* stop = brk != nullptr ? brk : c.end;
  c.at = brk != nullptr ? brk + 1 : c.end;
  if (c.line_break == '\n' && stop > start && stop[-1] == '\r') --stop;
  line = std::string_view(start, std::size_t(stop - start));
  ++c.line;
  return true;
}

// " 10 " gives 10; anything but an optional minus sign and up to six digits
// between blanks is no code.
bool parse_code(std::string_view text, int& code) {
  text = trim_blanks(text);
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 6) return false;
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  code = negative ? -value : value;
  return true;
}

}  // namespace

std::string_view trim_blanks(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && is_blank(text[first])) ++first;
  while (last > first && is_blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

group_cursor start_groups(std::string_view text) {
  group_cursor c;
  c.at = text.data();
  c.end = text.data() + text.size();
  // A byte order mark is no part of the first code.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") c.at += 3;
  std::size_t brk = text.find_first_of("\r\n");
  if (brk != std::string_view::npos && text[brk] == '\r' &&
      (brk + 1 == text.size() || text[brk + 1] != '\n'))
    c.line_break = '\r';
  return c;
}

group_status next_group(group_cursor& c, dxf_group& group) {
  std::string_view code_line, value_line;
  if (!next_line(c, code_line)) return group_status::end;
  group.line = c.line;
  if (!parse_code(code_line, group.code)) return group_status::bad_code;
  if (!next_line(c, value_line)) return group_status::end;
  group.value = value_line;
  return group_status::read;
}

}  // namespace quorvel::dxfimport
