// Numbers and texts laid out by a picture: "#########.####" and "\\".

#include <algorithm>
#include <cstdlib>

#include "textio/digit_rounding.hpp"
#include "textio/number_format.hpp"

namespace quorvel::textio {

namespace {

// The exact digits of a whole number: 100 -> "1" with exponent 3.
digit_form integer_digit_form(std::int16_t value) {
  digit_form form;
  if (value == 0) return form;
  int magnitude = std::abs(int{value});
  form.sign = value < 0 ? '-' : ' ';
  char reversed[8];
  int length = 0;
  while (magnitude > 0) {
    reversed[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  for (int i = 0; i < length; ++i) form.digits[i] = reversed[length - 1 - i];
  form.count = length;
  form.exponent = length;
  while (form.count > 1 && form.digits[form.count - 1] == '0') --form.count;
  return form;
}

void make_zero(digit_form& form) {
  form.digits[0] = '0';
  form.count = 1;
  form.exponent = 0;
}

// Rounds to the last decimal position of the picture. The sign of a value
// that rounds to zero stays: -0.00001 shows as "-0.0000".
void round_to_picture(digit_form& form, int decimals) {
  const int keep = form.exponent + decimals;
  if (keep > 0) {
    round_digit_form(form, keep);
  } else if (keep == 0 && form.digits[0] >= '5') {
    // 0.5 x 10^-4 with four decimals -> one unit of the last position
    form.digits[0] = '1';
    form.count = 1;
    form.exponent = 1 - decimals;
  } else {
    make_zero(form);
  }
}

// The digits from position `first` on, `count` of them: "4000" "." "1001".
// Positions before the first digit and after the last are zeros: they are
// appended as runs.
void append_positions(std::string& out, const digit_form& form, int first, int count) {
  if (count <= 0) return;
  const int last = first + count - 1;
  const int from = std::max(first, 1), to = std::min(last, form.count);
  if (from > to) {
    out.append(static_cast<std::size_t>(count), '0');
    return;
  }
  out.append(static_cast<std::size_t>(from - first), '0');
  out.append(form.digits + from - 1, static_cast<std::size_t>(to - from + 1));
  out.append(static_cast<std::size_t>(last - to), '0');
}

// "%" then the sign position, the digits rounded to (a - 1) + b places
// around the point, and an exponent whose tens digit turns to "%" at 100.
//   0.123456789 x 10^21, a = 9, b = 4 -> "% 12345678.9000D+13"
void append_exponent_form(std::string& out, digit_form form, number_picture picture, char letter) {
  const int before = std::max(picture.integer_positions - 1, 0);
  const int after = picture.decimal_positions;
  round_digit_form(form, std::max(before + after, 1));
  out += '%';
  out += form.sign;
  append_positions(out, form, 1, before);
  out += '.';
  append_positions(out, form, before + 1, after);
  const int shown = form.exponent - before;
  out += letter;
  out += shown < 0 ? '-' : '+';
  const int magnitude = std::abs(shown);
  out += magnitude >= 100 ? '%' : static_cast<char>('0' + magnitude / 10);
  out += static_cast<char>('0' + magnitude % 10);
}

std::string lay_out_picture(digit_form form, number_picture picture, char letter) {
  const int a = picture.integer_positions;
  const int b = picture.decimal_positions;
  round_to_picture(form, b);
  const int k = form.exponent;
  const bool negative = form.sign == '-';
  const int needed = std::max(k, 0) + (negative ? 1 : 0);

  std::string out;
  out.reserve(static_cast<std::size_t>(std::max(a, needed) + b + 12));
  if (needed - a >= 5) {
    append_exponent_form(out, form, picture, letter);
    return out;
  }
  int fill = 0;
  if (needed > a) {
    // 0.1000000000 x 10^10 in nine positions -> %1000000000.0000
    out += '%';
  } else {
    fill = a - needed;
  }
  // 0.25 x 10^0 -> "       -0.2500": a value below 1 gets a "0" before its
  // point when there is room for it.
  const bool leading_zero = k <= 0 && fill >= 1;
  out.append(static_cast<std::size_t>(fill - (leading_zero ? 1 : 0)), ' ');
  if (negative) out += '-';
  if (leading_zero) out += '0';
  append_positions(out, form, 1, std::max(k, 0));
  out += '.';
  append_positions(out, form, k + 1, b);
  return out;
}

}  // namespace

std::string format_fixed(double value, number_picture picture) {
  return lay_out_picture(make_digit_form(value), picture, 'D');
}

// A single shows the digits of its exact binary value: 4000.1 is
// 4000.10009765625 and lays out as "4000.1001".
std::string format_fixed(float value, number_picture picture) {
  return lay_out_picture(make_digit_form(double(value)), picture, 'E');
}

std::string format_fixed(std::int16_t value, number_picture picture) {
  return lay_out_picture(integer_digit_form(value), picture, 'E');
}

std::string format_fixed_text(std::string_view text, int width) {
  if (width <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  std::string out(text.substr(0, w));
  out.resize(w, ' ');
  return out;
}

}  // namespace quorvel::textio
