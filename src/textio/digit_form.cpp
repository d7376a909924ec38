#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

#include "textio/digit_rounding.hpp"
#include "textio/number_format.hpp"

namespace quorvel::textio {

namespace {

constexpr int kept_digits = 16;
// Five digits past the kept ones decide the rounding in all but near ties.
constexpr int deciding_digits = 5;
// Every double's exact decimal expansion fits in 767 significant digits.
constexpr int exact_precision = 766;

// The 17th significant digit of the exact binary value decides a near tie.
bool exact_value_rounds_up(double magnitude) {
  char text[exact_precision + 16];
  std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
                exact_precision);
  // "d.ddd...": digit 17 stands after the first digit and the point.
  return text[kept_digits + 1] >= '5';
}

void strip_trailing_zeros(digit_form& form) {
  while (form.count > 1 && form.digits[form.count - 1] == '0') --form.count;
}

}  // namespace

void round_digit_form(digit_form& form, int keep) {
  if (keep < 1 || keep >= form.count) return;
  const bool up = form.digits[keep] >= '5';
  form.count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && form.digits[i] == '9') --i;
    if (i < 0) {
      form.digits[0] = '1';
      form.count = 1;
      ++form.exponent;
    } else {
      ++form.digits[i];
      form.count = i + 1;
    }
  }
  strip_trailing_zeros(form);
}

digit_form make_digit_form(double value) {
  digit_form form;
  // A value that cannot be shown as a number shows as zero; an infinity as
  // the largest double of its sign.
  if (value == 0 || std::isnan(value)) return form;
  if (std::isinf(value)) value = std::copysign(DBL_MAX, value);
  form.sign = std::signbit(value) ? '-' : ' ';
  const double magnitude = std::fabs(value);

  // 21 correctly rounded digits: "d.dddddddddddddddddddde+XX".
  constexpr int shown = kept_digits + deciding_digits;
  char text[shown + 12];
  char* const end = std::to_chars(text, text + sizeof text, magnitude,
                                  std::chars_format::scientific, shown - 1)
                        .ptr;
  form.digits[0] = text[0];
  std::memcpy(form.digits + 1, text + 2, kept_digits - 1);
  int exponent10 = 0;
  std::from_chars(text + shown + 2 + (text[shown + 2] == '+' ? 1 : 0), end, exponent10);

  // The printed digits 17 to 21 are themselves rounded (ties to even), so
  // "50000" may stand for a value just below or exactly at the half, and
  // "49999" for one just below it; the exact expansion tells.
  const char* decider = text + kept_digits + 1;
  bool up = decider[0] >= '5';
  if (std::memcmp(decider, "50000", deciding_digits) == 0 ||
      std::memcmp(decider, "49999", deciding_digits) == 0) {
    up = exact_value_rounds_up(magnitude);
  }

  form.count = kept_digits;
  form.exponent = exponent10 + 1;
  if (up) {
    form.digits[kept_digits] = '5';
    form.count = kept_digits + 1;
    round_digit_form(form, kept_digits);
  } else {
    strip_trailing_zeros(form);
  }
  return form;
}

}  // namespace quorvel::textio
