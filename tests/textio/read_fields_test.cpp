/*
 * Checks how a line typed by the user and the contents of an open file are cut into text and
 * number fields. The typed-answer tests hand strings straight to the splitter, then feed keys to a
 * headless program to see the question repeated on the screen. Tests with fixed contents write a
 * small file and read it field after field, so an expectation depends on where the previous read
 * stopped. The last test reads random contents by two routes and requires equal values, positions
 * and errors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "support/headless_program.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/read_fields.hpp"

namespace quorvel::textio {
namespace {

using namespace quorvel::testing;

// Blanks around a bare answer are dropped but kept inside quotes, and a quoted comma does not
// split. An empty answer still fills the one field, while an unquoted comma makes two fields and
// is refused.
TEST(TypedAnswers, OneTextField) {
  struct { const char* typed; const char* text; } cases[] = {
      {"  site.pts  ", "site.pts"}, {"\"a,b\"", "a,b"}, {"", ""}, {"\"  quoted  \"", "  quoted  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<field_value> v;
    ASSERT_TRUE(split_answer(c.typed, {field_kind::text}, v));
    EXPECT_EQ(std::get<std::string>(v[0]), c.text);
  }
  std::vector<field_value> v;
  EXPECT_FALSE(split_answer("a,b", {field_kind::text}, v));
}

// Blanks inside a number are skipped, so "12 34" is 1234. Refusal comes in two forms: text that is
// no number returns false, but 99999, above the 16-bit limit of 32767, throws.
TEST(TypedAnswers, OneIntegerField) {
  struct { const char* typed; int value; } accepted[] = {{"12", 12}, {"", 0}, {"12 34", 1234}, {" -7 ", -7}};
  for (const auto& c : accepted) {
    SCOPED_TRACE(c.typed);
    std::vector<field_value> v;
    ASSERT_TRUE(split_answer(c.typed, {field_kind::integer}, v));
    EXPECT_EQ(std::get<std::int16_t>(v[0]), c.value);
  }
  std::vector<field_value> v;
  EXPECT_FALSE(split_answer("12x", {field_kind::integer}, v));
  EXPECT_FALSE(split_answer("abc", {field_kind::integer}, v));
  EXPECT_THROW(split_answer("99999", {field_kind::integer}, v), basic_error);
}

TEST(TypedAnswers, SeveralFields) {
  std::vector<field_value> v;
  ASSERT_TRUE(split_answer(" 12 , 5000.5 ,CURB", {field_kind::single, field_kind::double_, field_kind::text}, v));
  EXPECT_EQ(std::get<float>(v[0]), 12.0f);
  EXPECT_EQ(std::get<double>(v[1]), 5000.5);
  EXPECT_EQ(std::get<std::string>(v[2]), "CURB");
  EXPECT_FALSE(split_answer("12", {field_kind::single, field_kind::single}, v));
  // With two fields expected an empty answer is refused, although a single field accepts it as 0
  // or "".
  EXPECT_FALSE(split_answer("", {field_kind::single, field_kind::single}, v));
}

TEST(TypedAnswers, RefusedAnswersAreAskedAgain) {
  // The first answer is refused as text and the second as too large, which adds the Overflow row;
  // only the third returns.
  headless_program p("12x{Enter}99999{Enter}42{Enter}");
  EXPECT_EQ(ask_integer(p.state, "Number", true), 42);
  EXPECT_EQ(p.row(1), "Number? 12x");
  EXPECT_EQ(p.row(2), "");
  EXPECT_EQ(p.row(3), "Redo from start");
  EXPECT_EQ(p.row(4), "Number? 99999");
  EXPECT_EQ(p.row(5), "");
  EXPECT_EQ(p.row(6), "Overflow");
  EXPECT_EQ(p.row(7), "Redo from start");
  EXPECT_EQ(p.row(8), "Number? 42");
  EXPECT_EQ(p.state.machine.screen.text.row, 9);
}

class FileFields : public in_temp_dir {
 protected:
  headless_program p;
  program_state& state = p.state;
  // The file has to be written before it is opened, because input mode reads what is already
  // there.
  void open(std::string_view content) {
    write_file("f.pts", content);
    open_file(state, "f.pts", 1, file_mode::input);
  }
};

TEST_F(FileFields, APointRecord) {
  // The second record is broken after its third field: a line end separates fields just as a comma
  // does.
  open("101,5000.25,4000.5,100.2,CURB\r\n101,5000.25,4000.5\r\n100.2,CURB\r\n");
  for (int record = 0; record < 2; ++record) {
    SCOPED_TRACE(record);
    EXPECT_EQ(read_text_field(state, 1), "101");
    EXPECT_EQ(read_double_field(state, 1), 5000.25);
    EXPECT_EQ(read_double_field(state, 1), 4000.5);
    EXPECT_EQ(read_single_field(state, 1), 100.2f);
    EXPECT_EQ(read_text_field(state, 1), "CURB");
  }
  EXPECT_TRUE(at_end_of_file(state, 1));
}

TEST_F(FileFields, TextFieldsTrimAndQuotesKeepCommas) {
  // The blank between a closing quote and the comma belongs to no field, and a line end inside
  // quotes is kept as text.
  open("  OAK TREE  ,X\r\n\"A, B\" ,C\r\n\"line\r\nbreak\"\r\n");
  EXPECT_EQ(read_text_field(state, 1), "OAK TREE");
  EXPECT_EQ(read_text_field(state, 1), "X");
  EXPECT_EQ(read_text_field(state, 1), "A, B");
  EXPECT_EQ(read_text_field(state, 1), "C");
  EXPECT_EQ(read_text_field(state, 1), "line\r\nbreak");
  EXPECT_TRUE(at_end_of_file(state, 1));
}

TEST_F(FileFields, NumberFields) {
  // A number stops at the first letter and the rest up to the comma is dropped, two commas in a
  // row give 0, and blanks alone separate the last three.
  open("12abc,,   5000.1234   4000.5678    100.0000\r\n");
  EXPECT_EQ(read_double_field(state, 1), 12);
  EXPECT_EQ(read_double_field(state, 1), 0);
  EXPECT_EQ(read_double_field(state, 1), 5000.1234);
  EXPECT_EQ(read_double_field(state, 1), 4000.5678);
  EXPECT_EQ(read_double_field(state, 1), 100);
  EXPECT_TRUE(at_end_of_file(state, 1));
}

TEST_F(FileFields, LineFeedsAloneAreNoLineEnds) {
  // With a carriage return elsewhere in the file, a line feed alone stays.
  open("5\n6\r\nA\nB,C\r\n");
  // The line feed neither ends the field nor enters its value, so 5 and 6 join to 56.
  EXPECT_EQ(read_double_field(state, 1), 56);
  EXPECT_EQ(read_text_field(state, 1), "AB");
  EXPECT_EQ(read_text_field(state, 1), "C");
}

TEST_F(FileFields, AnEmptyLastLineGivesAnEmptyFieldThenFails) {
  open("1,2,3,4,X\r\n\r\n");
  for (int i = 0; i < 5; ++i) read_text_field(state, 1);
  // The five reads used up the first line with its line end; the empty line is still unread and
  // yields one field.
  EXPECT_FALSE(at_end_of_file(state, 1));
  EXPECT_EQ(read_single_field(state, 1), 0.0f);
  try {
    read_double_field(state, 1);
    FAIL() << "read past the end";
  } catch (const basic_error& e) {
    EXPECT_EQ(e.kind(), error_kind::input_past_end);
  }
}

TEST_F(FileFields, ConversionErrorsReachTheCaller) {
  open("99999,1E999\r\n");
  EXPECT_THROW(read_integer_field(state, 1), basic_error);
  // This throws only if the failed read before it moved past 99999 and its comma, since 99999
  // itself fits a double.
  EXPECT_THROW(read_double_field(state, 1), basic_error);
}

// A field read one way: the text (of a number, the bits of its value),
// where the reading stands after it, or the error it threw.
struct field_reading {
  std::string text;
  std::size_t position = 0;
  std::optional<error_kind> error;
  // Compares text, position and error together, so routes that agree on a value but stop at
  // different places still differ.
  bool operator==(const field_reading&) const = default;
};

template <typename Read>
field_reading read_field_with(io_state& state, int number, Read read) {
  field_reading r;
  try {
    r.text = read();
  } catch (const basic_error& e) {
    r.error = e.kind();
  }
  // Taken after the catch, so that the position left by a failed read is compared too.
  r.position = file_for(state, number).position;
  return r;
}

TEST_F(FileFields, DirectReadingAgreesWithTheGeneralRoute) {
  // Every character that ends, splits or changes a field, in random runs,
  // read as a random sequence of text and number fields both ways.
  const std::string_view alphabet = "0123456789012345.-+ ,,\"\r\n\r\n\tEe%&#AB ";
  std::mt19937_64 rng(1222);
  std::uniform_int_distribution<int> pick(0, 1 << 30);
  // Comparing bits instead of values tells 0 from -0, which == would call equal.
  auto bits_of = [](double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return std::to_string(b);
  };
  for (int i = 0; i < 20000; ++i) {
    std::string content;
    // The count runs from n down to 0, giving 1 to 40 characters and never an empty file.
    for (int n = pick(rng) % 40; n >= 0; --n) content += alphabet[pick(rng) % alphabet.size()];
    open_text(state, "direct", 1, content);
    open_text(state, "general", 2, content);
    for (int field = 0; field < 12; ++field) {
      // Drawn once for both routes, which must read the same kind of field to stay comparable.
      const bool as_text = pick(rng) % 2;
      field_reading direct = read_field_with(state, 1, [&] {
        return as_text ? read_text_field(state, 1) : bits_of(read_double_field(state, 1));
      });
      field_reading general = read_field_with(state, 2, [&] {
        return as_text ? read_text_field_in_full(state, 2)
                       : bits_of(read_double_field_in_full(state, 2));
      });
      ASSERT_EQ(direct, general) << "field " << field << " of \"" << content << "\"";
      // Both routes have failed alike here, so this content is finished.
      if (direct.error) break;
    }
    // Frees numbers 1 and 2 for the next round.
    close_all_files(state);
  }
}

}  // namespace
}  // namespace quorvel::textio
