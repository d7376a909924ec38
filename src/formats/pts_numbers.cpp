#include "formats/pts_numbers.hpp"

#include <charconv>
#include <cmath>

#include "formats/writing.hpp"
#include "textio/number_format.hpp"

namespace quorvel::formats {

namespace {

constexpr double powers_of_ten[] = {1e0, 1e1, 1e2, 1e3, 1e4};
constexpr double tenths_to_the[] = {1e0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7, 1e-8,
                                    1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16};

// The value as a whole number of units of its last decimal, laid out as
// format_number lays it out, when its `precision` significant digits,
// rounded, are surely those units: the exact value within 0.45 of a unit of
// the last significant digit (10^(digits - precision) units) of them, where
// half a unit would round to them. Nothing written otherwise (nullptr).
char* laid_out_from_units(char* p, double value, int decimals, int precision) {
  if (decimals < 0 || decimals > 4) decimals = 4;
  const double scale = powers_of_ten[decimals];
  const double scaled = value * scale;
  if (!(std::fabs(scaled) < 1e15)) return nullptr;
  const long long units = std::llround(scaled);
  if (units == 0) return nullptr;
  char digits[24];
  const unsigned long long magnitude = static_cast<unsigned long long>(units < 0 ? -units : units);
  const int n = static_cast<int>(textio::write_whole_number(digits, magnitude) - digits);
  if (n >= precision) return nullptr;
  // The exact value's distance from the units, rounded once (fma).
  const double off = std::fma(value, scale, -double(units));
  if (!(std::fabs(off) < 0.45 * tenths_to_the[precision - n])) return nullptr;
  *p++ = units < 0 ? '-' : ' ';
  // 0.25 -> .25: no zero before the point; 100.50 -> 100.5: none after the digits.
  const int whole = n - decimals;
  auto digit = [&](int at) { return at >= 0 ? digits[at] : '0'; };
  int fraction = decimals;
  while (fraction > 0 && digit(whole + fraction - 1) == '0') --fraction;
  for (int i = 0; i < whole; ++i) *p++ = digits[i];
  if (fraction > 0) {
    *p++ = '.';
    for (int i = 0; i < fraction; ++i) *p++ = digit(whole + i);
  }
  return p;
}

}  // namespace

char* put_pts_number(char* p, double value, int decimals) {
  if (char* end = laid_out_from_units(p, value, decimals, 16)) return end;
  return p + textio::format_number_to(p, value);
}

char* put_pts_number(char* p, float value, int decimals) {
  if (char* end = laid_out_from_units(p, double(value), decimals, 7)) return end;
  return p + textio::format_number_to(p, value);
}

}  // namespace quorvel::formats
