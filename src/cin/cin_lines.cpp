#include "cin/cin_lines.hpp"

#include <algorithm>

namespace quorvel::cin {

namespace {

constexpr std::size_t rest_limit = 80;

std::string_view rest_after(std::string_view text, std::size_t position) {
  return position < text.size() ? text.substr(position, rest_limit) : std::string_view();
}

// The text before the first c, with the rest after it; nothing without a c.
std::optional<std::string_view> take_until(std::string_view& rest, char c) {
  auto at = rest.find(c);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view item = rest.substr(0, at);
  rest = rest_after(rest, at + 1);
  return item;
}

}  // namespace

std::string store_line(std::string_view p, std::string_view n, std::string_view e,
                       std::string_view z, std::string_view d) {
  std::string line = " Store ";
  line.append(p).append(" ").append(n).append(" ").append(e).append(" ").append(z);
  line.append(" *").append(d).append("* /");
  return line;
}

std::optional<std::string> pts_line_from_store(std::string_view line) {
  // Our own lines begin with a blank (" Store 1 ..."): the positions count
  // from the first character that is not one.
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  constexpr std::size_t number_start = 6;  // the 7th character
  if (line.size() <= number_start) return std::nullopt;
  auto blank = line.find(' ', number_start);
  if (blank == std::string_view::npos) return std::nullopt;
  std::string_view p = line.substr(number_start, blank - number_start);
  std::string_view rest = rest_after(line, blank + 1);
  auto n = take_until(rest, ' ');
  auto e = n ? take_until(rest, ' ') : std::nullopt;
  auto z = e ? take_until(rest, ' ') : std::nullopt;
  if (!z) return std::nullopt;
  rest = rest_after(rest, 1);  // the character before the description's "*"
  auto d = take_until(rest, '*');
  if (!d) return std::nullopt;
  std::string pts(p);
  pts.append(",").append(*n).append(",").append(*e).append(",").append(*z).append(",").append(*d);
  return pts;
}

}  // namespace quorvel::cin
