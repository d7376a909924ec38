/*
 * Turns single, double and 16-bit integer values into decimal text that starts with a sign place.
 * The two floating types go through a digit form and share one layout routine, differing only in
 * precision and exponent letter; integers are converted directly. The buffer versions do the work
 * and return a length, the string versions wrap them, and the printed versions add one blank at
 * the end.
 */
#include "textio/number_format.hpp"

#include <charconv>
#include <cstdlib>

#include "textio/digit_rounding.hpp"

namespace quorvel::textio {

namespace {

constexpr int single_digits = 7;
constexpr int double_digits = 16;

// Gives back the new end of the text, so calls chain; a count of 0 writes nothing.
char* write_zeros(char* out, int count) {
  for (int i = 0; i < count; ++i) *out++ = '0';
  return out;
}

char* write_digits(char* out, const char* digits, int count) {
  for (int i = 0; i < count; ++i) *out++ = digits[i];
  return out;
}

// The shortest text of a form with at most `precision` digits; `letter` is
// the exponent letter of the precision.
std::size_t lay_out_shortest(char* out, digit_form form, int precision, char letter) {
  // Rounding comes first, so that n and k, and the layout chosen from them, belong to the digits
  // really shown.
  round_digit_form(form, precision);
  const int n = form.count;
  const int k = form.exponent;
  char* p = out;
  *p++ = form.sign;
  // k is the number of digits before the point, n - k the number after it. With precision 7, 0.1 x
  // 10^-6 has n - k = 7 and stays plain; 0.1 x 10^-7 has 8 and becomes 1E-08.
  if (form.digits[0] == '0') {
    *p++ = '0';  // zero: " 0", not " .0"
  } else if (k > precision || n - k > precision) {
    // 0.1234568 x 10^8 -> 1.234568E+07
    *p++ = form.digits[0];
    if (n > 1) {
      *p++ = '.';
      p = write_digits(p, form.digits + 1, n - 1);
    }
    *p++ = letter;
    // One digit stands before the point here, not none as in the digit form, so the exponent drops
    // by one.
    const int shown = k - 1;
    *p++ = shown < 0 ? '-' : '+';
    const int magnitude = std::abs(shown);
    if (magnitude < 10) *p++ = '0';
    p = std::to_chars(p, p + 4, magnitude).ptr;
  } else if (k <= 0) {
    // 0.25 x 10^0 -> .25      0.1 x 10^-6 -> .0000001
    *p++ = '.';
    p = write_zeros(p, -k);
    p = write_digits(p, form.digits, n);
  } else if (k < n) {
    // 0.1012 x 10^3 -> 101.2
    p = write_digits(p, form.digits, k);
    *p++ = '.';
    p = write_digits(p, form.digits + k, n - k);
  } else {
    // 0.5 x 10^4 -> 5000
    p = write_digits(p, form.digits, n);
    // Adds nothing when k equals n, as for 123.
    p = write_zeros(p, k - n);
  }
  // No terminating NUL is written: callers must use this length.
  return static_cast<std::size_t>(p - out);
}

std::string with_trailing_blank(std::string text) {
  text += ' ';
  return text;
}

}  // namespace

std::size_t format_number_to(char* out, double value) {
  return lay_out_shortest(out, make_digit_form(value), double_digits, 'D');
}

// A single is widened exactly and rounded twice: to 16 digits, then to 7.
std::size_t format_number_to(char* out, float value) {
  return lay_out_shortest(out, make_digit_form(double(value)), single_digits, 'E');
}

std::size_t format_number_to(char* out, std::int16_t value) {
  // As an int, -32768 has a magnitude that fits.
  const int whole = value;
  out[0] = whole < 0 ? '-' : ' ';
  char* end = std::to_chars(out + 1, out + max_number_text, std::abs(whole)).ptr;
  return static_cast<std::size_t>(end - out);
}

std::string format_number(double value) {
  char text[max_number_text];
  return std::string(text, format_number_to(text, value));
}

std::string format_number(float value) {
  char text[max_number_text];
  return std::string(text, format_number_to(text, value));
}

std::string format_number(std::int16_t value) {
  char text[max_number_text];
  return std::string(text, format_number_to(text, value));
}

std::string format_printed(double value) { return with_trailing_blank(format_number(value)); }
std::string format_printed(float value) { return with_trailing_blank(format_number(value)); }
std::string format_printed(std::int16_t value) { return with_trailing_blank(format_number(value)); }

}  // namespace quorvel::textio
