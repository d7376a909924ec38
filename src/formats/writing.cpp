#include "formats/writing.hpp"

#include <charconv>

#include <unicode/utf8.h>

namespace quorvel::formats {

std::string_view point_column(const point& p, const write_options& options) {
  return options.keep_ids && !p.id.empty() ? std::string_view(p.id) : std::string_view(p.number);
}

std::string description_column(const point& p, const write_options& options) {
  if (options.keep_ids || !id_is_named(p) || p.id.empty()) return p.description;
  if (p.description.empty()) return p.id;
  return p.id + " " + p.description;
}

std::string number_text(double value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::string number_text(float value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::string utf8_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::int32_t length = static_cast<std::int32_t>(bytes.size());
  std::int32_t i = 0;
  while (i < length) {
    const std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      // One byte that starts no character: its Latin-1 character.
      i = start + 1;
      c = s[start];
    } else if (c == 0 || (c < 0x20 && c != '\t')) {
      c = ' ';  // control characters have no place in XML or JSON texts
    } else {
      out.append(bytes.substr(std::size_t(start), std::size_t(i - start)));
      continue;
    }
    char encoded[4];
    std::int32_t n = 0;
    U8_APPEND_UNSAFE(encoded, n, c);
    out.append(encoded, std::size_t(n));
  }
  return out;
}

write_result written(std::string text) {
  write_result result;
  result.text = std::move(text);
  return result;
}

write_result write_failed(write_failure failure, std::string message) {
  write_result result;
  result.failure = failure;
  result.message = std::move(message);
  return result;
}

}  // namespace quorvel::formats
