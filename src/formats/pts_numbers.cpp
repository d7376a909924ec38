#include "formats/pts_numbers.hpp"

#include <charconv>
#include <cmath>

#include "formats/writing.hpp"
#include "textio/number_format.hpp"

namespace quorvel::formats {

namespace {

constexpr double powers_of_ten[] = {1e0, 1e1, 1e2, 1e3, 1e4};
constexpr double powers_of_sixteen_less[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                             1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
constexpr long long ten_to_the[] = {1LL,
                                    10LL,
                                    100LL,
                                    1000LL,
                                    10000LL,
                                    100000LL,
                                    1000000LL,
                                    10000000LL,
                                    100000000LL,
                                    1000000000LL,
                                    10000000000LL,
                                    100000000000LL,
                                    1000000000000LL,
                                    10000000000000LL,
                                    100000000000000LL,
                                    1000000000000000LL,
                                    10000000000000000LL};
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

// A double of 1 or more whose 16 significant digits show more than its
// units (942619.0857 is 942619.0857000001 to 16 digits): the units and the
// digits after them from the exact distance to them, laid out as
// format_number lays them out. Nothing written when that distance is near
// half a unit of the 16th digit (the exact expansion decides), or the
// digits are not 16 of a value of 1 or more.
char* laid_out_to_sixteen(char* p, double value, int decimals) {
  if (decimals < 0 || decimals > 4) decimals = 4;
  const double scale = powers_of_ten[decimals];
  const double magnitude = std::fabs(value);
  const double scaled = magnitude * scale;
  if (!(scaled < 1e15)) return nullptr;
  const long long units = std::llround(scaled);
  char digits[24];
  const int n = static_cast<int>(
      textio::write_whole_number(digits, static_cast<unsigned long long>(units)) - digits);
  const int whole = n - decimals;
  if (units == 0 || n >= 16 || whole < 1) return nullptr;
  const int more = 16 - n;
  const double after = std::fma(magnitude, scale, -double(units)) * powers_of_sixteen_less[more];
  // Rounded twice on the way (to a few parts in 10^16): far from the half.
  if (!(std::fabs(after) < 1e14)) return nullptr;
  const double nearest = std::nearbyint(after);
  if (!(std::fabs(after - nearest) < 0.45)) return nullptr;
  const long long all = units * ten_to_the[more] + static_cast<long long>(nearest);
  if (all < ten_to_the[15] || all >= ten_to_the[16]) return nullptr;
  textio::write_whole_number(digits, static_cast<unsigned long long>(all));
  int count = 16;
  while (count > whole && digits[count - 1] == '0') --count;
  *p++ = std::signbit(value) ? '-' : ' ';
  for (int i = 0; i < whole; ++i) *p++ = digits[i];
  if (count > whole) {
    *p++ = '.';
    for (int i = whole; i < count; ++i) *p++ = digits[i];
  }
  return p;
}

}  // namespace

char* put_pts_number(char* p, double value, int decimals) {
  if (char* end = laid_out_from_units(p, value, decimals, 16)) return end;
  if (char* end = laid_out_to_sixteen(p, value, decimals)) return end;
  return p + textio::format_number_to(p, value);
}

char* put_pts_number(char* p, float value, int decimals) {
  if (char* end = laid_out_from_units(p, double(value), decimals, 7)) return end;
  return p + textio::format_number_to(p, value);
}

}  // namespace quorvel::formats
