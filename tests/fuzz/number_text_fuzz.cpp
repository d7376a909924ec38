// Numbers read from arbitrary text, and written back: the reader takes no
// more than it is given, and what the writers make of a value reads back as
// that value, within the precision they show.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "textio/errors.hpp"
#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"

namespace {

using namespace quorvel::textio;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

// The characters a written number may hold.
bool plain_number_text(std::string_view text) {
  for (char c : text)
    if (!std::strchr(" -+.0123456789ED%", c)) return false;
  return true;
}

// parse_number of a written number; false when it overflows.
bool read_back(const std::string& text, double& value) {
  try {
    value = parse_number(text);
    return true;
  } catch (const basic_error& e) {
    check(e.kind() == error_kind::overflow);
    return false;
  }
}

bool near(double a, double b, double relative) {
  return std::fabs(a - b) <= relative * std::fmax(std::fabs(a), std::fabs(b));
}

void check_double(double v) {
  const std::string text = format_number(v);
  check(text.size() < max_number_text && plain_number_text(text));
  double back = 0;
  // Only values that round above the largest double fail to read back.
  if (!read_back(text, back)) {
    check(std::fabs(v) > 1.7976931348623e308 || std::isinf(v));
    return;
  }
  if (std::isnan(v)) {
    check(back == 0);
  } else if (std::isfinite(v)) {
    check(near(back, v, 1e-15) || std::fabs(v) < 1e-300);
  }
}

void check_single(float v) {
  const std::string text = format_number(v);
  check(text.size() < max_number_text && plain_number_text(text));
  double back = 0;
  if (!read_back(text, back)) return;
  if (std::isfinite(v)) {
    check(near(back, double(v), 1e-6) || std::fabs(v) < 1e-37f);
    float again = 0;
    try {
      again = to_single(back);
    } catch (const basic_error& e) {
      check(e.kind() == error_kind::overflow);
      return;
    }
    // Stored as a single again, it is the value shown: near the first one
    // (at the bottom of a decade it may be another single than the first).
    check(near(double(again), double(v), 1e-6) || std::fabs(v) < 1e-37f);
  }
}

void check_integer(std::int16_t v) {
  const std::string text = format_number(v);
  check(text.size() < max_number_text && plain_number_text(text));
  check(parse_number(text) == double(v));
  check(to_integer(parse_number(text)) == v);
}

template <typename Number>
void check_fixed(Number v, number_picture picture, double magnitude) {
  const std::string text = format_fixed(v, picture);
  check(plain_number_text(text));
  check(text.size() <= std::size_t(picture.integer_positions + picture.decimal_positions + 16) ||
        text.size() <= 40);
  if (text.empty() || text[0] == '%' || !std::isfinite(magnitude)) return;
  double back = 0;
  if (!read_back(text, back)) return;
  // Rounded to the last position of the picture.
  const double unit = std::pow(10.0, -picture.decimal_positions);
  check(std::fabs(back - magnitude) <= 0.5 * unit * (1 + 1e-9) + std::fabs(magnitude) * 1e-15);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  parsed_number parsed;
  bool read = true;
  try {
    parsed = parse_number_prefix(text);
    check(parsed.consumed <= text.size());
    check(std::isfinite(parsed.value));
    // The prefix alone reads as the same number.
    check(parse_number_prefix(text.substr(0, parsed.consumed)).value == parsed.value);
  } catch (const basic_error& e) {
    check(e.kind() == error_kind::overflow || e.kind() == error_kind::type_mismatch);
    read = false;
  }

  // The first bytes as the bits of a double and of a single too: infinities,
  // NaNs and the smallest values come from there.
  double raw_double = 0;
  float raw_single = 0;
  if (size >= sizeof raw_double) std::memcpy(&raw_double, data, sizeof raw_double);
  if (size >= sizeof raw_single) std::memcpy(&raw_single, data, sizeof raw_single);
  const number_picture picture{size > 0 ? data[size - 1] % 16 : 9,
                               size > 1 ? data[size - 2] % 9 : 4};

  for (double v : {parsed.value, raw_double}) {
    if (!read && v == parsed.value) continue;
    check_double(v);
    check_fixed(v, picture, v);
    check_fixed(v, pts_picture, v);
    try {
      const float s = to_single(v);
      check_single(s);
      check_fixed(s, picture, double(s));
    } catch (const basic_error& e) {
      check(e.kind() == error_kind::overflow);
    }
    try {
      const std::int16_t i = to_integer(v);
      check(std::fabs(double(i) - v) <= 0.5);
      check_integer(i);
      check_fixed(i, picture, double(i));
    } catch (const basic_error& e) {
      check(e.kind() == error_kind::overflow);
    }
  }
  check_single(raw_single);
  if (std::isfinite(raw_single)) check_fixed(raw_single, pts_picture, double(raw_single));
  return 0;
}
