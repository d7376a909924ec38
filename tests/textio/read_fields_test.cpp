/*
 * Checks how text becomes typed fields, from answers typed at a prompt and from input files. Typed
 * answers go through split_answer, which returns false for a malformed answer and throws for an
 * overflowing number; ask_integer turns both into another prompt. File fields are read one after
 * another from an input_text, whose position each read moves on, so the order of the expectations
 * is part of each test. The last test runs the direct readers against the in_full readers on
 * random text and expects equal results.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "support/headless_program.hpp"
#include "support/screen_checks.hpp"
#include "textio/errors.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_files.hpp"

namespace quorvel::textio {
namespace {

using namespace quorvel::testing;

// Blanks around an unquoted answer are trimmed, while quotes keep both blanks and commas. An empty
// answer is valid and gives an empty string.
TEST(TypedAnswers, OneTextField) {
  struct {
    const char* typed;
    const char* text;
  } cases[] = {
      {"  site.pts  ", "site.pts"},
      {"\"a,b\"", "a,b"},
      {"", ""},
      {"\"  quoted  \"", "  quoted  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<field_value> v;
    ASSERT_TRUE(split_answer(c.typed, {field_kind::text}, v));
    EXPECT_EQ(std::get<std::string>(v[0]), c.text);
  }
  // The unquoted comma makes two pieces for one requested field, so the answer is refused.
  std::vector<field_value> v;
  EXPECT_FALSE(split_answer("a,b", {field_kind::text}, v));
}

// Blanks inside a number are skipped, so "12 34" reads as 1234, and an empty answer counts as 0.
TEST(TypedAnswers, OneIntegerField) {
  struct {
    const char* typed;
    int value;
  } accepted[] = {{"12", 12}, {"", 0}, {"12 34", 1234}, {" -7 ", -7}};
  for (const auto& c : accepted) {
    SCOPED_TRACE(c.typed);
    std::vector<field_value> v;
    ASSERT_TRUE(split_answer(c.typed, {field_kind::integer}, v));
    EXPECT_EQ(std::get<std::int16_t>(v[0]), c.value);
  }
  std::vector<field_value> v;
  EXPECT_FALSE(split_answer("12x", {field_kind::integer}, v));
  EXPECT_FALSE(split_answer("abc", {field_kind::integer}, v));
  // 99999 is well formed but above 32767, the largest 16-bit value, so it throws where "12x"
  // merely returns false.
  EXPECT_THROW(split_answer("99999", {field_kind::integer}, v), basic_error);
}

TEST(TypedAnswers, SeveralFields) {
  std::vector<field_value> v;
  ASSERT_TRUE(split_answer(" 12 , 5000.5 ,CURB",
                           {field_kind::single, field_kind::double_, field_kind::text}, v));
  EXPECT_EQ(std::get<float>(v[0]), 12.0f);
  EXPECT_EQ(std::get<double>(v[1]), 5000.5);
  EXPECT_EQ(std::get<std::string>(v[2]), "CURB");
  // The number of pieces must match the number of kinds. An empty answer, accepted for one field,
  // is too short for two.
  EXPECT_FALSE(split_answer("12", {field_kind::single, field_kind::single}, v));
  EXPECT_FALSE(split_answer("", {field_kind::single, field_kind::single}, v));
}

TEST(TypedAnswers, RefusedAnswersAreAskedAgain) {
  headless_program p("12x{Enter}99999{Enter}42{Enter}");
  EXPECT_EQ(ask_integer(p.state, "Number", true), 42);
  // A malformed answer costs three rows, an overflowing one four because "Overflow" comes first.
  // The accepted answer is thus on row 8 and the cursor ends on row 9.
  expect_rows(p, 1,
              {"Number? 12x", "", "Redo from start", "Number? 99999", "", "Overflow",
               "Redo from start", "Number? 42"});
  EXPECT_EQ(p.state.machine.screen.text.row, 9);
}

class FileFields : public in_temp_dir {
 protected:
  headless_program p;
  input_text in;
  void open(std::string_view content) { in = text_in_memory("f.pts", std::string(content)); }
};

TEST_F(FileFields, APointRecord) {
  // The second record is split after 4000.5: a line end separates fields just as a comma does, so
  // both layouts give the same five values.
  open("101,5000.25,4000.5,100.2,CURB\r\n101,5000.25,4000.5\r\n100.2,CURB\r\n");
  for (int record = 0; record < 2; ++record) {
    SCOPED_TRACE(record);
    EXPECT_EQ(read_text_field(in), "101");
    EXPECT_EQ(read_double_field(in), 5000.25);
    EXPECT_EQ(read_double_field(in), 4000.5);
    EXPECT_EQ(read_single_field(in), 100.2f);
    EXPECT_EQ(read_text_field(in), "CURB");
  }
  EXPECT_TRUE(in.at_end());
}

TEST_F(FileFields, TextFieldsTrimAndQuotesKeepCommas) {
  // The blank between a closing quote and the comma is dropped, and a line end inside quotes
  // belongs to the text.
  open("  OAK TREE  ,X\r\n\"A, B\" ,C\r\n\"line\r\nbreak\"\r\n");
  EXPECT_EQ(read_text_field(in), "OAK TREE");
  EXPECT_EQ(read_text_field(in), "X");
  EXPECT_EQ(read_text_field(in), "A, B");
  EXPECT_EQ(read_text_field(in), "C");
  EXPECT_EQ(read_text_field(in), "line\r\nbreak");
  EXPECT_TRUE(in.at_end());
}

TEST_F(FileFields, NumberFields) {
  // Reading "12abc" gives 12 and passes over the rest of the field; the empty field after it gives
  // 0. Runs of blanks then separate numbers without commas.
  open("12abc,,   5000.1234   4000.5678    100.0000\r\n");
  EXPECT_EQ(read_double_field(in), 12);
  EXPECT_EQ(read_double_field(in), 0);
  EXPECT_EQ(read_double_field(in), 5000.1234);
  EXPECT_EQ(read_double_field(in), 4000.5678);
  EXPECT_EQ(read_double_field(in), 100);
  EXPECT_TRUE(in.at_end());
}

TEST_F(FileFields, LineFeedsAloneAreNoLineEnds) {
  // With a carriage return elsewhere in the file, a line feed alone stays.
  open("5\n6\r\nA\nB,C\r\n");
  // The line feed is dropped and the digits on either side join: 5 and 6 become 56.
  EXPECT_EQ(read_double_field(in), 56);
  EXPECT_EQ(read_text_field(in), "AB");
  EXPECT_EQ(read_text_field(in), "C");
}

TEST_F(FileFields, AnEmptyLastLineGivesAnEmptyFieldThenFails) {
  open("1,2,3,4,X\r\n\r\n");
  // Five reads use up the first line, leaving only the empty one.
  for (int i = 0; i < 5; ++i) read_text_field(in);
  EXPECT_FALSE(in.at_end());
  EXPECT_EQ(read_single_field(in), 0.0f);
  try {
    read_double_field(in);
    FAIL() << "read past the end";
  } catch (const file_failure& f) {
    EXPECT_EQ(f.error().cause, file_cause::ends_too_soon);
    EXPECT_EQ(f.error().line, 3);
  }
}

TEST_F(FileFields, ConversionErrorsReachTheCaller) {
  open("99999,1E999\r\n");
  EXPECT_THROW(read_integer_field(in), file_failure);
  // This also shows that the failed read moved past its field: 99999 would fit a double, so only
  // 1E999 can throw here.
  EXPECT_THROW(read_double_field(in), file_failure);
}

// A field read one way: the text (of a number, the bits of its value),
// where the reading stands after it, or the error it threw.
struct field_reading {
  std::string text;
  std::size_t position = 0;
  std::optional<file_error> error;
  // Two readings agree only if text, position and error are all equal.
  bool operator==(const field_reading&) const = default;
};

template <typename Read>
field_reading read_field_with(input_text& in, Read read) {
  field_reading r;
  try {
    r.text = read();
  } catch (const file_failure& f) {
    r.error = f.error();
  }
  // Taken after a failure too, so both routes must also stop at the same place when they throw.
  r.position = in.position();
  return r;
}

TEST_F(FileFields, DirectReadingAgreesWithTheGeneralRoute) {
  // Every character that ends, splits or changes a field, in random runs,
  // read as a random sequence of text and number fields both ways.
  const std::string_view alphabet = "0123456789012345.-+ ,,\"\r\n\r\n\tEe%&#AB ";
  // The fixed seed makes a failing run repeatable.
  std::mt19937_64 rng(1222);
  std::uniform_int_distribution<int> pick(0, 1 << 30);
  // Comparing bits tells 0 from -0, which == on doubles would not.
  auto bits_of = [](double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return std::to_string(b);
  };
  for (int i = 0; i < 20000; ++i) {
    std::string content;
    // Counting down to 0 inclusive gives 1 to 40 characters.
    for (int n = pick(rng) % 40; n >= 0; --n) content += alphabet[pick(rng) % alphabet.size()];
    // Each route has its own input, so neither moves the other's position.
    input_text direct_in = text_in_memory("f", content);
    input_text general_in = text_in_memory("f", content);
    for (int field = 0; field < 12; ++field) {
      // Drawn once per field, so both routes read the same kind.
      const bool as_text = pick(rng) % 2;
      field_reading direct = read_field_with(direct_in, [&] {
        return as_text ? read_text_field(direct_in) : bits_of(read_double_field(direct_in));
      });
      field_reading general = read_field_with(general_in, [&] {
        return as_text ? read_text_field_in_full(general_in)
                       : bits_of(read_double_field_in_full(general_in));
      });
      ASSERT_EQ(direct, general) << "field " << field << " of \"" << content << "\"";
      // The errors have just compared equal, so this text is finished and the next one begins.
      if (direct.error) break;
    }
  }
}

}  // namespace
}  // namespace quorvel::textio
