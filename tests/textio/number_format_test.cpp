/*
 * Checks how numbers become text, at three levels. make_digit_form reduces a double to a sign, at
 * most sixteen significant digits and a decimal exponent; it is held against a table of hard cases
 * and against a reference that rounds the exact decimal expansion. format_number chooses between
 * plain and exponent layout, with separate limits for singles and doubles, and format_fixed fits a
 * value to a picture of fixed positions. The random sweeps use fixed seeds, so a failing value
 * comes back on the next run of the same build.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "textio/number_format.hpp"

namespace quorvel::textio {
namespace {

using any_number = std::variant<std::int16_t, float, double>;

// Takes the length from count, so the digits need no terminator.
std::string digits_of(const digit_form& form) { return std::string(form.digits, form.count); }

TEST(DigitForm, RoundsTheExactBinaryValueHalfUp) {
  struct row {
    double value;
    char sign;
    const char* digits;
    // The point stands before the first digit: -2.5 is -.25 times 10^1, so its digits are 25 and
    // its exponent 1, and 0.001 is .1 times 10^-2. Zero is the single digit 0 with exponent 0.
    int exponent;
    const char* why;
  };
  const row rows[] = {
      {0.0, ' ', "0", 0, "zero"},
      {-0.0, ' ', "0", 0, "negative zero has the blank sign"},
      {-2.5, '-', "25", 1, "negative"},
      {0.1 + 0.2, ' ', "3", 0, ".30000000000000004 has 17 digits"},
      // 1234567890123456.5 is exact in binary: a true tie, which goes up
      // (printf and to_chars would give ...456).
      {1234567890123456.5, ' ', "1234567890123457", 16, "exact tie"},
      {1234567890123456.25, ' ', "1234567890123456", 16, "quarter below"},
      {1234567890123456.75, ' ', "1234567890123457", 16, "quarter above"},
      // 2^-24 = 5.9604644775390625e-8 exactly: 17 digits ending in 5.
      {0x1p-24, ' ', "5960464477539063", -7, "exact tie of a power of two"},
      {0x1.e7c2c4e8026d7p+51, ' ', "4290389519373164", 16, "exact tie 4290389519373163.5"},
      // Near ties: the 21 correctly rounded digits end in "...50000" for
      // both, only the exact expansion tells them apart.
      // 2.6007290306453054999979...e-17 goes down.
      {0x1.dfbff4bfeb507p-56, ' ', "2600729030645305", -16, "near tie below"},
      // 1.6269554925165035000032...e-15 goes up.
      {0x1.d4f0205911721p-50, ' ', "1626955492516504", -14, "near tie above"},
      // 1e-6 is 9.99999999999999954748e-7 in binary, 1e24 is
      // 999999999999999983222784: the carry leaves "1".
      {1e-6, ' ', "1", -5, "carry out of the first digit"},
      {1e24, ' ', "1", 25, "carry out of the first digit, large"},
      // 1e23 is 99999999999999991611392: digit 17 is 1, no carry.
      {1e23, ' ', "9999999999999999", 23, "sixteen nines"},
      {DBL_MAX, ' ', "1797693134862316", 309, "largest double"},
      {5e-324, ' ', "4940656458412465", -323, "smallest subnormal"},
      {-0.001, '-', "1", -2, "small negative"},
      // 123456789012345.25 is exact: the 17th digit is a true tie.
      {123456789012345.25, ' ', "1234567890123453", 15, "exact tie below 1e15"},
      {999999999999999.25, ' ', "9999999999999993", 15, "exact tie just below 1e15"},
      {999999999999999.875, ' ', "9999999999999999", 15, "the largest double below 1e15"},
      {1e-16, ' ', "1", -15, "smallest of the integer range"},
      {538123.4567, ' ', "5381234567", 6, "a state-plane coordinate"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.why);
    const digit_form form = make_digit_form(r.value);
    EXPECT_EQ(form.sign, r.sign);
    EXPECT_EQ(digits_of(form), r.digits);
    EXPECT_EQ(form.exponent, r.exponent);
  }
}

// Reference: the exact expansion, rounded half up by hand on its 17th digit.
digit_form reference_digit_form(double value) {
  // A double has at most 767 significant digits, so 766 after the point give its exact value and
  // to_chars itself rounds nothing. The digits, point, exponent and terminator fit in 800
  // characters.
  char text[800];
  char* end =
      std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 766)
          .ptr;
  *end = '\0';
  // text[1] is the point, so the first digit and the 15 from text + 2 make the sixteen that are
  // kept.
  std::string digits = std::string(1, text[0]) + std::string(text + 2, 15);
  // Scientific notation puts the point after the first digit and digit_form before it, hence the
  // added one: 2.5e+00 has exponent 1.
  int exponent = std::atoi(std::strchr(text, 'e') + 1) + 1;
  // text[17] is the 17th digit. Because the expansion is exact and halves go up, this digit alone
  // decides; whatever follows it cannot change the result.
  if (text[17] >= '5') {
    std::size_t i = 16;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    // All sixteen digits were nines. 1e-6 expands to 9.99...e-07, which starts with exponent -6;
    // the carry leaves 1 with fifteen zeros and raises the exponent to -5, and the zeros are
    // stripped below.
    if (i == 0) {
      digits = "1" + digits.substr(0, 15);
      ++exponent;
    } else {
      ++digits[i - 1];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  digit_form form;
  // Negative zero is not less than zero, so it gets the blank sign here too.
  form.sign = value < 0 ? '-' : ' ';
  form.count = static_cast<int>(digits.size());
  digits.copy(form.digits, digits.size());
  form.exponent = exponent;
  return form;
}

TEST(DigitForm, AgreesWithTheExactExpansionOverSurveyMagnitudes) {
  // From 1e-17 to 1e16 evenly in the logarithm, and coordinates of four
  // decimals: the values of every survey file.
  std::mt19937_64 bits(20261222);
  std::uniform_real_distribution<double> decade(-17, 16);
  std::uniform_int_distribution<std::int64_t> ten_thousandths(0, 99'999'999'999'999);
  for (int i = 0; i < 200000; ++i) {
    // The integers stay below 10^14, under 2^53, so they convert exactly and the division rounds
    // only once: the result is the double nearest to the four-decimal number.
    const double value =
        i % 2 ? std::pow(10.0, decade(bits)) : static_cast<double>(ten_thousandths(bits)) / 10000;
    // The reference gives zero the exponent 1, from 0e+00 plus one, where digit_form has 0. Zero
    // is therefore left to the table above.
    if (value == 0) continue;
    const digit_form got = make_digit_form(value);
    const digit_form want = reference_digit_form(value);
    ASSERT_EQ(digits_of(got), digits_of(want)) << value;
    ASSERT_EQ(got.exponent, want.exponent) << value;
  }
}

TEST(DigitForm, AgreesWithTheExactExpansionOverRandomDoubles) {
  std::mt19937_64 bits(20240611);
  std::uniform_int_distribution<std::uint64_t> any;
  for (int i = 0; i < 100000; ++i) {
    double value = 0;
    const std::uint64_t pattern = any(bits);
    // Random bit patterns spread evenly over the binary exponents, so huge and tiny values and
    // both signs turn up as often as ordinary ones. Infinities and NaNs have no digits and are
    // skipped.
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value) || value == 0) continue;
    const digit_form got = make_digit_form(value);
    const digit_form want = reference_digit_form(value);
    ASSERT_EQ(digits_of(got), digits_of(want)) << value;
    ASSERT_EQ(got.exponent, want.exponent) << value;
    ASSERT_EQ(got.sign, want.sign) << value;
  }
}

TEST(DigitForm, AgreesWithTheExactExpansionAtEveryExponentBoundary) {
  // The decimal exponent is guessed from the binary one and from the
  // powers of ten: a few steps of the last bit either side of every 10^e and
  // every 2^k of the fast range and beyond its ends.
  std::vector<double> edges;
  for (int e = -18; e <= 17; ++e) {
    double power = 0;
    const std::string text = "1e" + std::to_string(e);
    // Parsing the text gives the double nearest to 10^e; a computed power could be off in the last
    // bit and miss the boundary.
    std::from_chars(text.data(), text.data() + text.size(), power);
    edges.push_back(power);
  }
  for (int k = -60; k <= 54; ++k) edges.push_back(std::ldexp(1.0, k));
  for (double edge : edges) {
    double below = edge, above = edge;
    // The first step tests the edge itself, and the other three take one more neighbour on each
    // side, which makes seven distinct values for each edge.
    for (int step = 0; step < 4; ++step) {
      for (double value : {below, above}) {
        const digit_form got = make_digit_form(value);
        const digit_form want = reference_digit_form(value);
        ASSERT_EQ(digits_of(got), digits_of(want)) << value;
        ASSERT_EQ(got.exponent, want.exponent) << value;
      }
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, INFINITY);
    }
  }
}

TEST(FormatNumber, WorkedExamples) {
  struct row {
    // The type held is part of the case: 101.2f is formatted as a single of seven digits, a plain
    // 101.2 would be a double of sixteen. Exponents are marked E for singles and D for doubles.
    any_number value;
    const char* expected;
  };
  // The first character is the sign or a blank, and no zero is written before the point. Plain
  // layout lasts while the digits fit: .0000001 needs seven positions as a single and stays plain,
  // but .001234567 would need nine and becomes 1.234567E-03.
  const row rows[] = {
      {5000.0f, " 5000"},
      {5000.25, " 5000.25"},
      {-0.25f, "-.25"},
      {0.5, " .5"},
      {101.2f, " 101.2"},
      {1234567.8f, " 1234568"},
      {1234567.8, " 1234567.8"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {9999999.0f, " 9999999"},
      {0.1 + 0.2, " .3"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {1.0 / 3.0, " .3333333333333333"},
      {0.0000001f, " .0000001"},
      {0.00000001f, " 1E-08"},
      {0.001234567f, " 1.234567E-03"},
      {1e16, " 1D+16"},
      {123456789012345678.0, " 1.234567890123457D+17"},
      {1e100, " 1D+100"},
      {0.0f, " 0"},
      {0.0, " 0"},
      {std::int16_t(0), " 0"},
      {std::int16_t(7), " 7"},
      {std::int16_t(-32768), "-32768"},
      {123456.7f, " 123456.7"},
  };
  for (const row& r : rows) {
    // The generic lambda is instantiated for each alternative, so the overload is picked by the
    // stored type and a single is not widened to double on the way.
    const std::string text = std::visit([](auto v) { return format_number(v); }, r.value);
    SCOPED_TRACE(r.expected);
    EXPECT_EQ(text, r.expected);
    EXPECT_EQ(std::visit([](auto v) { return format_printed(v); }, r.value),
              std::string(r.expected) + " ");
  }
}

TEST(FormatNumber, LayoutEdges) {
  struct row {
    any_number value;
    const char* expected;
    const char* why;
  };
  // For singles the eighth digit decides the rounding, and the layout is chosen for the rounded
  // digits: 999999.96875 has a 6 there and carries to 1000000, still seven digits and plain, while
  // 999999.9375 has a 3 and stays 999999.9.
  const row rows[] = {
      {-0.0, " 0", "negative zero"},
      {-0.0f, " 0", "negative zero single"},
      {1234567890123456.5, " 1234567890123457", "tie rounds up"},
      {1e15, " 1000000000000000", "16 digits before the point stay plain"},
      {1e-16, " .0000000000000001", "16 positions after the point stay plain"},
      {1e-17, " 1D-17", "17 positions after the point"},
      {1e-100, " 1D-100", "three exponent digits, negative"},
      {1e23, " 9.999999999999999D+22", "the binary value of 1e23"},
      {1e24, " 1D+24", "the binary value of 1e24 rounds up to it"},
      {-1e-5, "-.00001", "negative fraction"},
      {DBL_MAX, " 1.797693134862316D+308", "largest double"},
      {5e-324, " 4.940656458412465D-324", "smallest double"},
      {FLT_MAX, " 3.402823E+38", "largest single"},
      {0x1p-149f, " 1.401298E-45", "smallest single"},
      {0x1p-24f, " 5.960464E-08", "single of a 17-digit tie"},
      {0.1f, " .1", "single 0.100000001490116"},
      {std::nextafter(1.0f, 0.0f), " .9999999", "single below one"},
      {999999.96875f, " 1000000", "carry to a new digit"},
      {999999.9375f, " 999999.9", "no carry"},
      {99999992.0f, " 9.999999E+07", "eight digits, exponent form"},
      {10000005.0f, " 1.000001E+07", "dropped 5 rounds up"},
      {std::int16_t(32767), " 32767", "largest integer"},
      {std::int16_t(-1), "-1", "negative integer"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.why);
    EXPECT_EQ(std::visit([](auto v) { return format_number(v); }, r.value), r.expected);
  }
}

TEST(FormatNumber, IntegerIsEverySignAndDigits) {
  // The counter is an int because a 16-bit one could not pass 32767 to end the loop. The wider
  // type also lets abs give 32768 for the smallest integer.
  for (int v = -32768; v <= 32767; ++v) {
    const std::string expected = (v < 0 ? "-" : " ") + std::to_string(std::abs(v));
    ASSERT_EQ(format_number(static_cast<std::int16_t>(v)), expected);
  }
}

// The text of a whole single from the rules alone: below 10^7 its digits;
// from 10^7 on, seven significant digits rounded half up and an exponent.
std::string expected_whole_single(long long n) {
  const std::string all = std::to_string(n);
  if (all.size() <= 7) return " " + all;
  const int exponent = static_cast<int>(all.size()) - 1;
  long long scale = 1;
  for (std::size_t i = 7; i < all.size(); ++i) scale *= 10;
  // scale is 10 to the number of dropped digits, and adding half of it before the division rounds
  // halves up: 10000005 gives (10000005 + 5) / 10 = 1000001, shown as 1.000001E+07.
  std::string digits = std::to_string((n + scale / 2) / scale);
  int shown = exponent;
  // For 99999996 the division gives 10000000, one digit too many, so the exponent goes from 7 to 8
  // and stripping the zeros leaves 1E+08.
  if (digits.size() > 7) ++shown;  // 9999999.5 -> 10000000
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text = " " + digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  return text + "E+" + (shown < 10 ? "0" : "") + std::to_string(shown);
}

TEST(FormatNumber, SingleSweepAcrossTheExponentSwitch) {
  // Every whole single around 10^7, then every single around 10^8.
  for (long long n = 9990000; n <= 10010000; ++n) {
    // Whole numbers up to 2^24 = 16777216 are exact in a single, so the cast changes no value of
    // this range.
    const auto value = static_cast<float>(n);
    ASSERT_EQ(format_number(value), expected_whole_single(n)) << n;
  }
  // Singles near 10^8 lie 8 apart, so stepping with nextafter visits each one once, and each is a
  // whole number that converts to long long exactly.
  for (float value = 99990000.0f; value <= 100010000.0f; value = std::nextafter(value, FLT_MAX)) {
    const auto n = static_cast<long long>(value);
    ASSERT_EQ(format_number(value), expected_whole_single(n)) << n;
  }
}

TEST(FormatNumber, SinglePowersOfTen) {
  for (int p = -10; p <= 10; ++p) {
    const std::string literal = "1e" + std::to_string(p);
    // From 1 upward p zeros follow the digit; below it -p - 1 zeros stand between point and digit,
    // so 1e-7 has six.
    const std::string zeros(static_cast<std::size_t>(p >= 0 ? p : -p - 1), '0');
    const std::string plain = p >= 0 ? " 1" + zeros : " ." + zeros + "1";
    const int m = std::abs(p);
    const std::string exponent_form =
        std::string(" 1E") + (p < 0 ? "-" : "+") + (m < 10 ? "0" : "") + std::to_string(m);
    SCOPED_TRACE(literal);
    // A single has seven positions before or after the point, a double 16.
    EXPECT_EQ(format_number(std::strtof(literal.c_str(), nullptr)),
              p >= -7 && p <= 6 ? plain : exponent_form);
    // Powers from -10 to 10 stay within the double's sixteen positions, so the plain form is
    // expected throughout.
    EXPECT_EQ(format_number(std::strtod(literal.c_str(), nullptr)), plain);
  }
}

TEST(FormatNumberTo, WritesWithoutTerminator) {
  // The extra last character is a guard: even for a text of the full max_number_text characters,
  // text[length] is still inside the array and must keep its mark.
  char text[max_number_text + 1];
  text[max_number_text] = '#';
  std::fill(text, text + max_number_text, '#');
  const std::size_t length = format_number_to(text, -DBL_MAX);
  EXPECT_EQ(std::string(text, length), "-1.797693134862316D+308");
  EXPECT_EQ(text[length], '#');
}

TEST(FormatFixed, PtsPicture) {
  struct row {
    any_number value;
    const char* expected;
  };
  // The picture has nine positions before the point, sign included, and four after it. A value
  // that does not fit gets a leading % and grows wider: 999999999.99999 needs a tenth position
  // only after rounding up. A small negative value keeps its sign even when all its shown digits
  // are zero.
  const row rows[] = {
      {5000.0, "     5000.0000"},
      {4000.1f, "     4000.1001"},
      {123456.7f, "   123456.7031"},
      {2.00005, "        2.0001"},
      {0.5, "        0.5000"},
      {-0.25, "       -0.2500"},
      {0.0, "        0.0000"},
      {0.00004, "        0.0000"},
      {0.00005, "        0.0001"},
      {-0.00001, "       -0.0000"},
      {-1234567.89, " -1234567.8900"},
      {123456789.12345, "123456789.1235"},
      {999999999.99999, "%1000000000.0000"},
      {-123456789.5, "%-123456789.5000"},
      {1.23456789e20, "% 12345678.9000D+13"},
      {std::int16_t(101), "      101.0000"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.expected);
    EXPECT_EQ(std::visit([](auto v) { return format_fixed(v, pts_picture); }, r.value), r.expected);
  }
}

TEST(FormatFixed, PictureEdges) {
  struct row {
    any_number value;
    // Positions before the point, sign included, then decimals: {3, 2} shows 5.5 in six
    // characters, two of them blank.
    number_picture picture;
    const char* expected;
    const char* why;
  };
  // Up to four positions too many the number is still written out behind the %; from five on it
  // takes an exponent, with one position for the sign and eight digits. A minus counts as a
  // position, so 1234567890123 is written out but its negative becomes -12345678.9012D+05. For
  // 1e200 the exponent is 193, which does not fit two digits and shows as %3.
  const row rows[] = {
      {-0.0, pts_picture, "        0.0000", "negative zero"},
      {0.000001, pts_picture, "        0.0000", "below the last position"},
      {0.99995, pts_picture, "        1.0000", "carry into the integer part"},
      {std::int16_t(0), pts_picture, "        0.0000", "integer zero"},
      {std::int16_t(-32768), pts_picture, "   -32768.0000", "smallest integer"},
      {-999999999.0, pts_picture, "%-999999999.0000", "sign needs a tenth position"},
      {1234567890123.0, pts_picture, "%1234567890123.0000", "four positions too many"},
      {12345678901234.0, pts_picture, "% 12345678.9012D+06", "five positions too many"},
      {-1234567890123.0, pts_picture, "%-12345678.9012D+05", "five with the sign"},
      {1e20f, pts_picture, "% 10000000.2004E+13", "single uses E"},
      {1e200, pts_picture, "% 10000000.0000D+%3", "exponent of 100 or more"},
      {5.5, {3, 2}, "  5.50", "other widths"},
      {2.5, {5, 0}, "    3.", "no decimals rounds the units"},
      {0.5, {0, 2}, ".50", "no room for the zero"},
      {-0.5, {1, 2}, "-.50", "sign takes the only position"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.why);
    EXPECT_EQ(std::visit([&](auto v) { return format_fixed(v, r.picture); }, r.value), r.expected);
  }
}

TEST(FormatFixed, SingleShowsItsBinaryDigitsButNumberDoesNot) {
  EXPECT_EQ(format_number(123456.7f), " 123456.7");
  // The single nearest to 123456.7 is 123456.703125. format_number stops at seven significant
  // digits and hides the difference, while format_fixed fills its four decimals from the binary
  // value.
  EXPECT_EQ(format_fixed(123456.7f, pts_picture), "   123456.7031");
  EXPECT_EQ(format_number(1234567.8f), " 1234568");
  EXPECT_EQ(format_number(1234567.8), " 1234567.8");
}

TEST(FormatFixedText, CutsOrFillsToTheWidth) {
  struct row {
    const char* text;
    int width;
    const char* expected;
  };
  // Cutting keeps the leading characters and filling adds blanks on the right; an empty text
  // becomes all blanks.
  const row rows[] = {
      {"ABCD", 2, "AB"}, {"A", 2, "A "}, {"", 2, "  "}, {"AB", 2, "AB"}, {"ABC", 5, "ABC  "},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(format_fixed_text(r.text, r.width), r.expected);
  }
}

}  // namespace
}  // namespace quorvel::textio
