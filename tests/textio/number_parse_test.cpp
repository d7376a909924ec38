#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "textio/errors.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::textio {
namespace {

struct value_row {
  const char* text;
  double value;
};

void expect_values(const value_row* first, const value_row* last) {
  for (const value_row* r = first; r != last; ++r) {
    SCOPED_TRACE(std::string("text \"") + r->text + "\"");
    EXPECT_EQ(parse_number(r->text), r->value);
  }
}

template <std::size_t n>
void expect_values(const value_row (&rows)[n]) {
  expect_values(rows, rows + n);
}

void expect_error(std::string_view text, error_kind kind) {
  SCOPED_TRACE(std::string("text \"") + std::string(text) + "\"");
  try {
    parse_number(text);
    ADD_FAILURE() << "no error";
  } catch (const basic_error& e) {
    EXPECT_EQ(e.kind(), kind);
  }
}

TEST(ParseNumber, WorkedExamples) {
  const value_row rows[] = {
      {"  5000.25", 5000.25}, {"1,2", 1},      {"12 34", 1234}, {"-.5", -0.5},
      {"1.5E3", 1500},        {"1.5e3", 1500}, {"1.5D3", 1500}, {"2E", 2},
      {"1.2.3", 1.2},         {"5-3", 5},      {"abc", 0},      {"", 0},
      {"&H1F", 31},           {"&HFFFF", -1},  {"12%", 12},     {"- 5", -5},
  };
  expect_values(rows);
  expect_error("12.5%", error_kind::type_mismatch);
  expect_error("1E999", error_kind::overflow);
}

TEST(ParseNumber, RadixForms) {
  const value_row rows[] = {
      {"&h1f", 31},
      {"&H8000", -32768},  // 16 bits are two's complement
      {"&H7FFF", 32767},
      {"&H10000", 65536},  // wider values stay as they are
      {"&HFFFFFFFF", 4294967295.0},
      {"&H0000000000FFFF", -1},  // leading zeros do not widen it
      {"&O17", 15},
      {"&o17", 15},
      {"&17", 15},
      {"&18", 1},  // 8 is no octal digit
      {"&177777", -1},
      {"&H 1F", 0},  // no blanks inside
      {"&", 0},
      {"&HG", 0},
      {" \t&H1F", 31},
  };
  expect_values(rows);
  expect_error("&H100000000", error_kind::overflow);
  expect_error("&40000000000", error_kind::overflow);
}

TEST(ParseNumber, BlanksInsideAndAround) {
  const value_row rows[] = {
      {" \t\n 7", 7},   {"1\t2\n3\r4", 1234},  // tab, line feed and carriage return inside
      {"1 . 5", 1.5},   {"+ 7", 7},           {"1 E 2", 100},
      {"1E - 2", 0.01}, {"\r5", 0},  // a carriage return does not lead a number
      {"- -5", 0},
  };
  expect_values(rows);
}

TEST(ParseNumber, ExponentForms) {
  const value_row rows[] = {
      {"1.5d3", 1500},
      {"1.5E-3", 0.0015},
      {"1.5E+3", 1500},
      {"2D-", 2},
      {"2e+", 2},
      {".5E1", 5},
      {"5.", 5},
      {"0.05", 0.05},
      {"007", 7},
      {"-0", 0},
      {"0E999", 0},
      {"1E-400", 0},  // too small is zero, not an error
      {"4.9406564584124654E-324", 5e-324},
      {"1.7976931348623157E308", DBL_MAX},
      {"E5", 0},
      {".", 0},
      {"-", 0},
  };
  expect_values(rows);
  EXPECT_FALSE(std::signbit(parse_number("-0")));
  EXPECT_FALSE(std::signbit(parse_number("-1E-400")));
  expect_error("1.8E308", error_kind::overflow);
  expect_error("-1D400", error_kind::overflow);
  expect_error("1000000000000000000000000E300", error_kind::overflow);
  expect_error("1E99999999999999999999", error_kind::overflow);
}

TEST(ParseNumber, EighteenSignificantDigits) {
  const value_row rows[] = {
      // 9007199254740993.001: the 19th digit is dropped, which leaves the
      // exact midpoint between 2^53 and 2^53 + 2; it goes to the even 2^53.
      // Read in full it would give 2^53 + 2.
      {"9007199254740993.001", 9007199254740992.0},
      // 590295810358714368000 is the midpoint above 2^69 + 66 * 2^17; the
      // final 1 is past the 18th digit and only scales, so the tie goes down.
      {"590295810358714368001", 590295810358714302464.0},
      {"0.000000000000000000000000123", 1.23e-25},  // leading zeros do not count
      {"123456789012345678999999", 1.23456789012345678e23},
  };
  expect_values(rows);
}

TEST(ParseNumber, TypeMarks) {
  const value_row rows[] = {
      {"12%", 12},
      {"-32768%", -32768},
      {"32767%", 32767},
      {"12 %", 12},
      {"12&", 12},
      {"-2147483648&", -2147483648.0},
      {"2147483647&", 2147483647.0},
      {"1.5#", 1.5},
      {"1.5!", 1.5},
      {"1E3#", 1000},
      {"000012%", 12},
      {"&H1F%", 31},  // radix forms take no mark
  };
  expect_values(rows);
  const char* mismatches[] = {
      "12.5%",   "12.%",  "1E2%",        "2E%",          "32768%",
      "-32769%", "12.0&", "2147483648&", "-2147483649&", "99999999999999999999%"};
  for (const char* text : mismatches) expect_error(text, error_kind::type_mismatch);
}

TEST(ParseNumberPrefix, ConsumesWhatItTakes) {
  struct row {
    const char* text;
    double value;
    std::size_t consumed;
  };
  const row rows[] = {
      {"  5000.25", 5000.25, 9},
      {"1,2", 1, 1},
      {"12 34", 1234, 5},
      {"12  x", 12, 2},  // blanks after the number stay
      {"12 %", 12, 4},   // unless a type mark follows them
      {"1.2.3", 1.2, 3},
      {"5-3", 5, 1},
      {"2E", 2, 2},
      {"2E+,", 2, 3},
      {"7!x", 7, 2},
      {"abc", 0, 0},
      {"  abc", 0, 2},  // no number: only the leading blanks
      {" - .", 0, 1},
      {"", 0, 0},
      {"&H1F%", 31, 4},
      {"&", 0, 1},
      {"&H", 0, 2},
      {"5\r\n6 ", 56, 4},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string("text \"") + r.text + "\"");
    const parsed_number parsed = parse_number_prefix(r.text);
    EXPECT_EQ(parsed.value, r.value);
    EXPECT_EQ(parsed.consumed, r.consumed);
  }
}

// What a reading gives: the value's bits (so that -0 counts), what it took,
// or the error it threw.
struct reading {
  std::uint64_t bits = 0;
  std::size_t consumed = 0;
  std::optional<error_kind> error;
  bool operator==(const reading&) const = default;
};

template <typename Read>
reading read_with(Read read, std::string_view text) {
  reading r;
  try {
    const parsed_number parsed = read(text);
    std::memcpy(&r.bits, &parsed.value, sizeof r.bits);
    r.consumed = parsed.consumed;
  } catch (const basic_error& e) {
    r.error = e.kind();
  }
  return r;
}

void expect_shortcuts_agree(std::string_view text) {
  const reading fast = read_with(parse_number_prefix, text);
  const reading full = read_with(parse_number_prefix_in_full, text);
  ASSERT_EQ(fast, full) << "text \"" << text << "\"";
}

TEST(ParseNumberPrefix, ShortcutsAgreeWithTheFullReading) {
  const char* edges[] = {
      "0",
      "-0",
      "+5",
      "-",
      "+",
      ".",
      "-.",
      ".5",
      "5.",
      "007",
      "0.000",
      "9007199254740992",  // 2^53: the largest digits converted exactly
      "9007199254740993",  // 2^53 + 1: too many for the exact conversion
      "900719925474099.3",
      "4503599627370497.5",
      "1234567890.12345678",
      "0.0000000000000000000001",
      "0.00000000000000000000001",  // 10^-22, 10^-23
      "10000000000000000000000",
      "100000000000000000000000",  // 10^22, 10^23
      "123456789012345678901234",
      "0.1",
      "0.3",
      "2.675",
      "538123.4567",
      "-17.0625",
      "12x",
      "12 ",
      "12,3",
      "12\r\n",
      "12\t",
      "12E3",
      "12e",
      "12D-2",
      "12%",
      "12.5%",
      "12&",
      "12#",
      "12!",
      "1.2.3",
      "1 234",
      "- 5",
      "  7",
      "\t\n7",
      "&H1F",
      "1E999",
  };
  for (const char* text : edges) expect_shortcuts_agree(text);

  // Random plain numbers of every length and point position, each ended in
  // one of the ways a field ends, and random texts of number characters.
  std::mt19937_64 rng(20261222);
  std::uniform_int_distribution<int> digit_count(1, 24), pick(0, 1 << 30);
  const std::string_view ends[] = {"", ",", " ", "\r\n", "E2", "%", ".", "x", "&", "#"};
  const std::string_view alphabet = "0123456789.-+ ,Ee%&#!\r\n";
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    if (i % 4 == 3) {
      for (int n = pick(rng) % 12; n >= 0; --n) text += alphabet[pick(rng) % alphabet.size()];
    } else {
      if (pick(rng) % 3 == 0) text += pick(rng) % 2 ? '-' : '+';
      const int digits = digit_count(rng), point = pick(rng) % (digits + 2);
      for (int d = 0; d < digits; ++d) {
        if (d == point) text += '.';
        // Runs of zeros and nines make the ties and the carries.
        const int kind = pick(rng) % 4;
        text += kind == 0 ? '0' : kind == 1 ? '9' : static_cast<char>('0' + pick(rng) % 10);
      }
      text += ends[pick(rng) % std::size(ends)];
    }
    expect_shortcuts_agree(text);
  }
}

TEST(ToInteger, NearestWithHalvesToEven) {
  struct row {
    double value;
    int expected;
  };
  const row rows[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-0.5, 0},
      {0.5, 0},
      {1.5, 2},
      {-1.5, -2},
      {2.4999999999999996, 2},  // the doubles either side of a half
      {2.5000000000000004, 3},
      {0.49999999999999994, 0},
      {32767.4, 32767},
      {-32768.0, -32768},
      {-32768.5, -32768},  // the even neighbour is in range
      {1e-300, 0},
      {-7.0, -7},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.value);
    EXPECT_EQ(to_integer(r.value), r.expected);
  }
  const double overflows[] = {32767.5,
                              -32768.50000000001,
                              32768.0,
                              1e10,
                              -1e10,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
  for (double value : overflows) {
    SCOPED_TRACE(value);
    EXPECT_THROW(
        {
          try {
            to_integer(value);
          } catch (const basic_error& e) {
            EXPECT_EQ(e.kind(), error_kind::overflow);
            throw;
          }
        },
        basic_error);
  }
}

TEST(ToSingle, NearestWithHalvesToEven) {
  struct row {
    double value;
    float expected;
    const char* why;
  };
  const row rows[] = {
      {0.1, 0.1f, "nearest"},
      {1.0 + 0x1p-24, 1.0f, "midpoint goes to the even 1"},
      {1.0 + 3 * 0x1p-24, 1.0f + 0x1p-22f, "midpoint goes to the even neighbour above"},
      {double(FLT_MAX), FLT_MAX, "largest single"},
      {std::nextafter(0x1.ffffffp127, 0.0), FLT_MAX, "just below the overflow midpoint"},
      {-double(FLT_MAX), -FLT_MAX, "most negative single"},
      {1e-50, 0.0f, "too small is zero"},
      {0x1p-149, 0x1p-149f, "smallest subnormal"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.why);
    EXPECT_EQ(to_single(r.value), r.expected);
  }
  const double overflows[] = {0x1.ffffffp127, -0x1.ffffffp127, 1e39, DBL_MAX,
                              -std::numeric_limits<double>::infinity()};
  for (double value : overflows) {
    SCOPED_TRACE(value);
    try {
      to_single(value);
      ADD_FAILURE() << "no error";
    } catch (const basic_error& e) {
      EXPECT_EQ(e.kind(), error_kind::overflow);
    }
  }
}

}  // namespace
}  // namespace quorvel::textio
