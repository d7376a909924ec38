#include "textio/number_parse.hpp"

#include <charconv>
#include <cmath>

#include "textio/errors.hpp"
#include "textio/number_scan.hpp"

namespace quorvel::textio {

namespace {

// "&HFFFF" is -1: values of 16 bits read as two's complement; wider ones
// up to 32 bits stay as they are.
double radix_value(const number_scan& scan) {
  if (scan.radix_too_wide) throw basic_error(error_kind::overflow);
  const std::uint64_t v = scan.radix_value;
  if (v >= 0x8000u && v <= 0xFFFFu) return double(std::int64_t(v) - 0x10000);
  return double(v);
}

// The magnitude of a number written without point or exponent, when it is
// at most `limit`.
bool whole_within(const number_scan& scan, std::uint64_t limit) {
  if (scan.has_point || scan.has_exponent) return false;
  if (scan.digit_count + scan.exponent > 10) return false;
  std::uint64_t magnitude = 0;
  for (int i = 0; i < scan.digit_count; ++i) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(scan.digits[i] - '0');
  }
  for (std::int64_t i = 0; i < scan.exponent; ++i) magnitude *= 10;
  return magnitude <= limit;
}

// "%" marks an integer and "&" a 32-bit whole number; "#" and "!" change
// nothing.
void check_type_mark(const number_scan& scan) {
  const std::uint64_t sign_room = scan.negative ? 1 : 0;
  bool fits = true;
  if (scan.type_mark == '%') fits = whole_within(scan, 32767 + sign_room);
  if (scan.type_mark == '&') fits = whole_within(scan, 2147483647 + sign_room);
  if (!fits) throw basic_error(error_kind::type_mismatch);
}

// Clinger's fast path: digits of at most 2^53 and a power of ten of at most
// 10^22 are both exact doubles, so one multiplication or division, rounded
// once, gives the nearest double, as the text would. False for the rest.
//   "538123.4567" -> 5381234567 / 10^4
bool exact_decimal_value(const number_scan& scan, double& magnitude) {
  constexpr std::uint64_t exact_limit = std::uint64_t{1} << 53;
  constexpr double powers_of_10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (scan.exponent < -22 || scan.exponent > 22) return false;
  std::uint64_t digits = 0;
  for (int i = 0; i < scan.digit_count; ++i)
    digits = digits * 10 + static_cast<std::uint64_t>(scan.digits[i] - '0');
  if (digits > exact_limit) return false;
  const double whole = static_cast<double>(digits);
  const auto e = static_cast<std::size_t>(scan.exponent < 0 ? -scan.exponent : scan.exponent);
  magnitude = scan.exponent < 0 ? whole / powers_of_10[e] : whole * powers_of_10[e];
  return true;
}

// The nearest double, from the canonical text "digitsE+-exponent".
double decimal_value(const number_scan& scan, bool shortcuts) {
  if (scan.digit_count == 0) return 0;
  if (double magnitude = 0; shortcuts && exact_decimal_value(scan, magnitude))
    return scan.negative ? -magnitude : magnitude;
  char text[number_scan::max_significant + 24];
  char* p = text;
  for (int i = 0; i < scan.digit_count; ++i) *p++ = scan.digits[i];
  *p++ = 'e';
  p = std::to_chars(p, text + sizeof text, scan.exponent).ptr;
  double magnitude = 0;
  const auto result = std::from_chars(text, p, magnitude);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large is an error; too small is zero.
    if (scan.digit_count + scan.exponent > 0) throw basic_error(error_kind::overflow);
    return 0;
  }
  return scan.negative ? -magnitude : magnitude;
}

parsed_number parse_scan(const number_scan& scan, bool shortcuts) {
  parsed_number parsed;
  parsed.consumed = scan.end;
  switch (scan.kind) {
    case number_scan::form::none: break;
    case number_scan::form::radix: parsed.value = radix_value(scan); break;
    case number_scan::form::decimal:
      check_type_mark(scan);
      parsed.value = decimal_value(scan, shortcuts);
      break;
  }
  return parsed;
}

}  // namespace

parsed_number parse_number_prefix(std::string_view text) {
  return parse_scan(scan_number(text), true);
}

parsed_number parse_number_prefix_in_full(std::string_view text) {
  return parse_scan(scan_number_in_full(text), false);
}

double parse_number(std::string_view text) { return parse_number_prefix(text).value; }

}  // namespace quorvel::textio
