#include "dxfimport/dxf_groups.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel::dxfimport {

namespace {

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

// DXF lines are short, so the line break is looked for sixteen bytes at a
// time in a vector register (eight in a word where there is none) rather
// than by a call to memchr.
const char* find_line_break(const char* from, const char* end, char line_break) {
#if defined(__SSE2__)
  const __m128i breaks16 = _mm_set1_epi8(line_break);
  while (end - from >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const unsigned found =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, breaks16)));
    if (found != 0) return from + std::countr_zero(found);
    from += 16;
  }
#endif
  constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
  const std::uint64_t breaks = ones * static_cast<unsigned char>(line_break);
  while (end - from >= 8) {
    std::uint64_t word;
    std::memcpy(&word, from, 8);
    word ^= breaks;  // a zero byte where the break is
    std::uint64_t found = (word - ones) & ~word & highs;
    if (found != 0) {
      if constexpr (std::endian::native == std::endian::little)
        return from + std::countr_zero(found) / 8;
      break;
    }
    from += 8;
  }
  while (from != end && *from != line_break) ++from;
  return from;
}

bool next_line(group_cursor& c, std::string_view& line) {
  if (c.at == c.end) return false;
  const char* start = c.at;
  const char* stop = find_line_break(start, c.end, c.line_break);
  c.at = stop != c.end ? stop + 1 : c.end;
  if (c.line_break == '\n' && stop > start && stop[-1] == '\r') --stop;
  line = std::string_view(start, std::size_t(stop - start));
  ++c.line;
  return true;
}

// " 10 " gives 10, read in the same pass that finds the line end: an
// optional minus sign and one to six digits between blanks, else no code.
bool take_code_line(group_cursor& c, int& code) {
  const char* p = c.at;
  const char* end = c.end;
  while (p != end && is_blank(*p)) ++p;
  bool negative = p != end && *p == '-';
  if (negative) ++p;
  int value = 0, digits = 0;
  while (p != end && static_cast<unsigned char>(*p - '0') < 10) {
    value = value * 10 + (*p++ - '0');
    if (++digits > 6) return false;
  }
  while (p != end && is_blank(*p)) ++p;
  if (c.line_break == '\n' && p != end && *p == '\r') ++p;
  if (digits == 0 || (p != end && *p != c.line_break)) return false;
  c.at = p != end ? p + 1 : end;
  ++c.line;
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
  if (c.at == c.end) return group_status::end;
  group.line = c.line + 1;
  if (!take_code_line(c, group.code)) return group_status::bad_code;
  std::string_view value_line;
  if (!next_line(c, value_line)) return group_status::end;
  group.value = value_line;
  return group_status::read;
}

}  // namespace quorvel::dxfimport
