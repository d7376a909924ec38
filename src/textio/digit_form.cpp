#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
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

constexpr std::uint64_t ten_to_15 = 1'000'000'000'000'000;
constexpr std::uint64_t ten_to_16 = 10'000'000'000'000'000;

constexpr auto powers_of_5 = [] {
  std::array<std::uint64_t, 17> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
  return p;
}();

// "00" to "99", two characters each.
constexpr auto digit_pairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Eight digits of v < 10^8, leading zeros included: 1234 -> "00001234".
void write_eight_digits(char* out, std::uint32_t v) {
  const std::uint32_t high = v / 10000, low = v % 10000;
  std::memcpy(out, &digit_pairs[2 * (high / 100)], 2);
  std::memcpy(out + 2, &digit_pairs[2 * (high % 100)], 2);
  std::memcpy(out + 4, &digit_pairs[2 * (low / 100)], 2);
  std::memcpy(out + 6, &digit_pairs[2 * (low % 100)], 2);
}

// How many of 16 digits are left without their trailing zeros: the last
// eight characters, then the first eight, compared with "0" all at once (a
// loop of compares mispredicts on every value).
//   "5380020010000000" -> 9
int significant_count(const char* sixteen) {
  if constexpr (std::endian::native != std::endian::little) {
    int count = kept_digits;
    while (count > 1 && sixteen[count - 1] == '0') --count;
    return count;
  }
  constexpr std::uint64_t zeros = 0x3030303030303030;
  std::uint64_t high = 0, low = 0;
  std::memcpy(&high, sixteen, 8);
  std::memcpy(&low, sixteen + 8, 8);
  // Little end first: the last character is the most significant byte.
  if (const std::uint64_t rest = low ^ zeros) return 16 - std::countl_zero(rest) / 8;
  return 8 - std::countl_zero(high ^ zeros) / 8;
}

// The decimal exponent of a value in [2^(b-1), 2^b) is floor((b-1) log10 2)
// or one more: 10^E tells which, exactly for E >= 0 and for E < 0 so nearly
// that the check below puts a wrong guess right.
constexpr auto powers_of_10 = [] {
  std::array<double, 34> p{};  // 10^-17 to 10^16
  for (int e = -17; e <= 16; ++e) {
    double v = 1;
    for (int i = 0; i < (e < 0 ? -e : e); ++i) v *= 10;
    p[static_cast<std::size_t>(e + 17)] = e < 0 ? 1 / v : v;
  }
  return p;
}();

int decimal_exponent_guess(double magnitude, int binary_exponent) {
  // floor(x log10 2) as (x 78913) >> 18, exact for |x| up to 1650.
  int e = ((binary_exponent - 1) * 78913) >> 18;
  if (e >= -17 && e < 16 && magnitude >= powers_of_10[static_cast<std::size_t>(e + 18)]) ++e;
  return e;
}

// The 16 digits of a value from 1e-16 up to 1e15 (every coordinate of a
// survey), exactly and fast, in integers: with the value M x 2^q (M of 53
// bits) and s = 15 - E (E its decimal exponent), the digits are M x 5^s x
// 2^(q + s) rounded half up, a product below 2^127. False outside that range.
//   5000.25 = 5497833963520 x 2^-30 (M scaled to 53 bits); E = 3, s = 12:
//   M x 5^12 x 2^-18 = 5000250000000000 exactly.
bool integer_digit_form(double magnitude, digit_form& form) {
  if (!(magnitude >= 1e-16 && magnitude < 1e15)) return false;
  // A normal double: 52 stored bits of mantissa below an implicit 1.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int binary_exponent = static_cast<int>(bits >> 52) - 1022;  // value in [2^(b-1), 2^b)
  const int q = binary_exponent - 53;
  int decimal_exponent = decimal_exponent_guess(magnitude, binary_exponent);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int s = 15 - decimal_exponent;
    if (s < 0 || s > 32) return false;
    // 5^32 does not fit 64 bits: it is taken as 5^16 x 5^16.
    unsigned __int128 product = mantissa;
    product *= powers_of_5[static_cast<std::size_t>(s > 16 ? 16 : s)];
    if (s > 16) product *= powers_of_5[static_cast<std::size_t>(s - 16)];
    const int shift = q + s;
    if (shift >= 0 || shift <= -127) return false;  // not in this range
    const int r = -shift;
    const unsigned __int128 whole = product >> r;
    if (whole < ten_to_15) {
      --decimal_exponent;
      continue;
    }
    if (whole >= ten_to_16) {
      ++decimal_exponent;
      continue;
    }
    const unsigned __int128 remainder = product - (whole << r);
    const bool half_or_more = remainder >= (static_cast<unsigned __int128>(1) << (r - 1));
    std::uint64_t digits = static_cast<std::uint64_t>(whole) + (half_or_more ? 1 : 0);
    form.exponent = decimal_exponent + 1;
    if (digits == ten_to_16) {  // 9999999999999999.5 units: the carry leaves "1"
      digits = ten_to_15;
      ++form.exponent;
    }
    write_eight_digits(form.digits, static_cast<std::uint32_t>(digits / 100'000'000));
    write_eight_digits(form.digits + 8, static_cast<std::uint32_t>(digits % 100'000'000));
    form.count = significant_count(form.digits);
    return true;
  }
  return false;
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
  if (integer_digit_form(magnitude, form)) return form;

  // 21 correctly rounded digits: "d.dddddddddddddddddddde+XX".
  constexpr int shown = kept_digits + deciding_digits;
  char text[shown + 12];
  char* const end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, shown - 1)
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

char* write_whole_number(char* p, unsigned long long v) {
  static constexpr unsigned long long powers[] = {1ULL,
                                                  10ULL,
                                                  100ULL,
                                                  1000ULL,
                                                  10000ULL,
                                                  100000ULL,
                                                  1000000ULL,
                                                  10000000ULL,
                                                  100000000ULL,
                                                  1000000000ULL,
                                                  10000000000ULL,
                                                  100000000000ULL,
                                                  1000000000000ULL,
                                                  10000000000000ULL,
                                                  100000000000000ULL,
                                                  1000000000000000ULL,
                                                  10000000000000000ULL,
                                                  100000000000000000ULL,
                                                  1000000000000000000ULL,
                                                  10000000000000000000ULL};
  // The count of digits from the count of bits: 1233 / 4096 is log10(2).
  int n = (std::bit_width(v | 1) * 1233) >> 12;
  n += n < 19 && v >= powers[n + 1] ? 2 : v >= powers[n] ? 1 : 0;
  if (n == 0) n = 1;
  char* q = p + n;
  while (v >= 100) {
    q -= 2;
    std::memcpy(q, &digit_pairs[2 * (v % 100)], 2);
    v /= 100;
  }
  if (v >= 10) {
    q -= 2;
    std::memcpy(q, &digit_pairs[2 * v], 2);
  } else {
    *--q = static_cast<char>('0' + v);
  }
  return p + n;
}

}  // namespace quorvel::textio
