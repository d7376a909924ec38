#pragma once
// The first step of reading a number: what the text holds, with no
// conversion yet. parse_number_prefix turns the result into a value.
//
// Dialect rules of the scan:
//   leading blanks   " \t\n" are skipped before the number ("\r" is not)
//   radix forms      "&H1F", "&O17", "&17": digits of the base, no blanks
//   inner blanks     " \t\n\r" inside a decimal number are skipped: "1 234"
//   exponent         "E" or "D" in either case; a letter alone is 10^0: "2E"
//   significant      at most 18 digits are kept; more before the point scale
//   type marks       "#", "!", "%", "&" right after a decimal number

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvel::textio {

struct number_scan {
  enum class form {
    none,     // no digits: the value is 0 and only leading blanks are taken
    radix,    // "&H", "&O" or "&" with its digits
    decimal,  // sign, digits, point, exponent
  };
  static constexpr int max_significant = 18;

  form kind = form::none;
  std::size_t end = 0;  // one past the last character taken

  // radix
  std::uint64_t radix_value = 0;
  bool radix_too_wide = false;  // more than 32 bits

  // decimal: the value is +-digits x 10^exponent, digits read as a whole number
  bool negative = false;
  char digits[max_significant] = {};
  int digit_count = 0;  // significant digits kept; 0 for a zero value
  std::int64_t exponent = 0;
  bool has_point = false;
  bool has_exponent = false;  // an exponent letter was read
  char type_mark = 0;         // '#', '!', '%', '&' or 0
};

number_scan scan_number(std::string_view text);
// The same scan without the shortcut for plain decimals ("-12.5"): the
// reference that the shortcut must agree with. Exposed for tests.
number_scan scan_number_in_full(std::string_view text);

}  // namespace quorvel::textio
