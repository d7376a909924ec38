/*
 * Turns the fields of a point into output text and passes finished text on. The append functions
 * add to the end of the caller's string, so a writer can build a row in one buffer; the functions
 * that return a string wrap them. Numbers take one of two paths: a decimals count of zero or more
 * prints that many digits, a negative one marks a computed value. A run over points in memory ends
 * in a write_result that holds either the text or a failure.
 */
#include "formats/writing.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include <unicode/utf8.h>

#include "formats/kinds.hpp"
#include "formats/reading.hpp"
#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::formats {

namespace {

// The type of the value decides the digits, as to_chars gives the fewest that read back as the
// same value of that type: the float 0.1f gives 0.1, the same value as a double
// 0.10000000149011612.
template <class Number>
void append_shortest(std::string& out, Number value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) {
    out += '0';
    return;
  }
  out.append(text, end);
}

// Needs decimals of zero or more, which both callers check, as it indexes the scales.
void append_fixed(std::string& out, double value, int decimals) {
  // A number as its source wrote it: its value to that many decimals is a
  // whole number of units of the last decimal, exactly, while it is well
  // below 2^53 (the nearest double of the text, scaled back, is within far
  // less than half a unit of it), and those digits are the text's.
  static constexpr double scales[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (decimals < 16) {
    const double scaled = value * scales[decimals];
    // Infinity and NaN fail this test too and go to to_chars below, so llround gets only values it
    // can hold.
    if (std::fabs(scaled) < 0x1p50) {
      const long long units = std::llround(scaled);
      char digits[24];
      const std::size_t n = static_cast<std::size_t>(
          textio::write_whole_number(digits,
                                     static_cast<unsigned long long>(units < 0 ? -units : units)) -
          digits);
      char text[48];
      char* p = text;
      // The sign is taken from the value as well, since units lose it at zero: -0.001 to 2
      // decimals is "-0.00".
      if (units < 0 || std::signbit(value)) *p++ = '-';
      const std::size_t d = std::size_t(decimals);
      if (n <= d) {
        // Leading zeros for a value below one: 0.05 to 2 decimals is "0.05".
        *p++ = '0';
        if (d > 0) *p++ = '.';
        for (std::size_t i = n; i < d; ++i) *p++ = '0';
        std::memcpy(p, digits, n);
        p += n;
      } else {
        // 5000.120 to 3 decimals is 5000120 units: n is 7 and d is 3, so "5000", the point, then
        // "120".
        std::memcpy(p, digits, n - d);
        p += n - d;
        if (d > 0) {
          *p++ = '.';
          std::memcpy(p, digits + n - d, d);
          p += d;
        }
      }
      out.append(text, static_cast<std::size_t>(p - text));
      return;
    }
  }
  char text[400];
  auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  // A huge value with many decimals can outgrow the buffer; it is then given in its shortest text.
  if (error != std::errc()) return append_shortest(out, value);
  out.append(text, end);
}

}  // namespace

std::string_view point_column(const point& p, const write_options& options) {
  return options.keep_ids && !p.id.empty() ? std::string_view(p.id) : std::string_view(p.number);
}

// With keep_ids the id already stands in the point column, so it is not said again here.
void append_description_column(std::string& out, const point& p, const write_options& options) {
  if (options.keep_ids || p.id.empty() || !id_is_named(p)) {
    out.append(p.description);
    return;
  }
  out.append(p.id);
  if (!p.description.empty()) out.append(" ").append(p.description);
}

std::string description_column(const point& p, const write_options& options) {
  std::string out;
  append_description_column(out, p, options);
  return out;
}

void append_coordinate(std::string& out, double value, std::int8_t decimals) {
  if (decimals >= 0) return append_fixed(out, value, decimals);
  append_shortest(out, computed_coordinate(value));
}

void append_elevation(std::string& out, double value, std::int8_t decimals) {
  if (decimals >= 0) return append_fixed(out, value, decimals);
  append_shortest(out, textio::to_single(computed_elevation(value)));
}

void append_utf8(std::string& out, std::string_view bytes) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::int32_t length = static_cast<std::int32_t>(bytes.size());
  std::int32_t i = 0;
  while (i < length) {
    // Plain ASCII as it is, a run at a time.
    std::int32_t run = i;
    while (run < length && s[run] >= 0x20 && s[run] < 0x80) ++run;
    if (run > i) {
      out.append(bytes.substr(std::size_t(i), std::size_t(run - i)));
      i = run;
      continue;
    }
    const std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    // U8_NEXT may have passed several bytes of a broken sequence. Going back to the one after
    // start lets each be judged anew: E2 82 41 gives U+00E2, U+0082 and "A".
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
}

std::string utf8_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  append_utf8(out, bytes);
  return out;
}

// A writer must call this once more at its end, as hand_on_if_full leaves a last piece below the
// limit in text.
void text_out::hand_on() {
  if (text.empty()) return;
  sink_.write(text);
  text.clear();
}

write_result written(std::string text) {
  write_result result;
  result.text = std::move(text);
  return result;
}

write_result write_failed(core::failure failure) {
  write_result result;
  result.failure = std::move(failure);
  return result;
}

write_result write_through(write_function* writer, std::span<const point> points,
                           const write_options& options) {
  // Declared before the writer that refers to it, so it is destroyed after it.
  textio::string_sink sink;
  writer_made made = writer(sink, options);
  if (!made.writer) return write_failed(*std::move(made.failure));
  std::vector<point> copy(points.begin(), points.end());
  try {
    give_points(copy, options.unit, *made.writer);
  } catch (const write_refusal& r) {
    // Text already in the sink is dropped: a refusal gives no partial result.
    return write_failed(core::refused(r.what()));
  }
  return written(std::move(sink.text));
}

}  // namespace quorvel::formats
