/*
 * Checks how fields are cut from a line and coordinates rounded by way of a scratch file whose
 * text is held in memory. Both operations put their text in scratch_file::content and return what
 * reading it back gives, so the tests compare the values and the text left behind. Tables fix the
 * edge cases and the failures; the last test feeds the content through the textio readers and
 * demands the same values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "fieldimport/scratch_cut.hpp"
#include "textio/errors.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_files.hpp"

namespace quorvel::fieldimport {
namespace {

using textio::error_kind;

// A piece is a start column, counted from 1, and a length. The pieces are cut in order, and texts
// holds one result for each.
struct cut_case {
  const char* what;
  std::string line;
  std::vector<piece> pieces;
  std::vector<std::string> texts;  // empty: the cut fails
  std::optional<error_kind> failure = std::nullopt;
};

TEST(CutField, GivesEachPieceAsItReadsBackFromTheScratchFile) {
  // Each piece is a line of its own, but the reads follow one another through the text. For "A,B
  // C" the lines are "A,B  C" and "A": the comma ends the first read at "A", the second takes "B
  // C", and the last line stays unread. An unclosed quote swallows all lines, so the second read
  // finds nothing.
  const cut_case cases[] = {
      {"blanks around a field go", "08KI 101  5000.25", {{5, 6}, {11, 7}}, {"101", "5000.25"}},
      {"a piece past the end of the line", "08KI", {{5, 4}, {3, 10}}, {"", "KI"}},
      {"tabs lead no field, a trailing tab stays", "\t 7\t x \t ", {{1, 20}}, {"7\t x \t"}},
      {"a comma ends a field and shifts the rest", "A,B  C", {{1, 6}, {1, 1}}, {"A", "B  C"}},
      {"a quoted piece keeps its comma", "\"X,Y\"Z", {{1, 6}, {1, 1}}, {"X,Y", "Z"}},
      {"an empty piece of a line", "", {{1, 4}}, {""}},
      {"an unclosed quote runs to the end",
       "\"AB",
       {{1, 3}, {1, 1}},
       {},
       error_kind::input_past_end},
      {"a negative length", "ABC", {{1, 2}, {3, -1}}, {}, error_kind::illegal_function_call},
  };
  for (const cut_case& c : cases) {
    SCOPED_TRACE(c.what);
    scratch_file test0{.name = "test0"};
    std::vector<std::string> texts(c.pieces.size());
    try {
      cut_field(test0, c.line, c.pieces, texts);
      EXPECT_FALSE(c.failure);
      EXPECT_EQ(texts, c.texts);
    } catch (const textio::basic_error& e) {
      ASSERT_TRUE(c.failure);
      EXPECT_EQ(e.kind(), *c.failure);
    }
  }
}

TEST(CutField, TheScratchFileHoldsThePiecesWrittenBeforeAFailure) {
  scratch_file test0{.name = "test0"};
  EXPECT_EQ(cut_field(test0, "08KI 101  ", {5, 6}), "101");
  // The scratch text keeps the blanks that the returned field has lost.
  EXPECT_EQ(test0.content, " 101  \r\n");
  // AB is written before the negative length fails, and the third piece is never reached. The
  // content of the earlier cut is gone.
  const piece pieces[] = {{1, 2}, {3, -1}, {1, 1}};
  std::string texts[3];
  EXPECT_THROW(cut_field(test0, "ABCD", pieces, texts), textio::basic_error);
  EXPECT_EQ(test0.content, "AB\r\n");
  scratch_file source{.name = "test0", .source = "TEST0"};
  try {
    cut_field(source, "AB", {1, 1});
    ADD_FAILURE() << "the source cut as a scratch file";
  } catch (const textio::file_failure& f) {
    EXPECT_EQ(f.error(), (textio::file_error{"test0", textio::file_step::create,
                                             textio::file_cause::same_file, "TEST0"}));
  }
  // The name check comes before the first use, so a refused cut does not mark the file as used.
  EXPECT_FALSE(source.used);
}

struct rounding_case {
  const char* what;
  double northing, easting;
  float elevation;
  double rounded_northing, rounded_easting;
  float rounded_elevation;
  const char* scratch;
};

TEST(RoundCoordinates, RoundsAsTheFourDecimalPictureDoes) {
  // Each number takes 14 columns with four decimals. 123456789.1235 fills all 14, which does no
  // harm at the start of the line. The -0.0 compares equal to 0, so only the scratch text shows
  // that the sign is kept.
  const rounding_case cases[] = {
      {"four decimals", 5000.12345, 4000, 100.5f, 5000.1235, 4000, 100.5f,
       "     5000.1235     4000.0000      100.5000\r\n"},
      {"the null elevation stays", 2.00005, -0.00001, -9.999f, 2.0001, -0.0, -9.999f,
       "        2.0001       -0.0000       -9.9990\r\n"},
      {"a northing of 9 digits leads the line alone", 123456789.12345, 1, 2, 123456789.1235, 1, 2,
       "123456789.1235        1.0000        2.0000\r\n"},
  };
  for (const rounding_case& c : cases) {
    SCOPED_TRACE(c.what);
    scratch_file test0{.name = "test0"};
    // Copies, because round_coordinates replaces its arguments with the rounded values.
    double n = c.northing, e = c.easting;
    float z = c.elevation;
    round_coordinates(test0, n, e, z);
    EXPECT_EQ(n, c.rounded_northing);
    EXPECT_EQ(e, c.rounded_easting);
    EXPECT_EQ(z, c.rounded_elevation);
    EXPECT_EQ(test0.content, c.scratch);
  }
}

// With no blank before it, a field runs into the one before it, and the
// last number is then read past the end of the scratch file.
TEST(RoundCoordinates, FieldsThatRunTogetherFail) {
  // With 123456789.5 the line holds "5000.0000123456789.5000" and "1.0000": two fields for three
  // reads, so the third fails.
  struct {
    double easting;
    float elevation;
    error_kind failure;
  } cases[] = {
      {123456789.5, 1, error_kind::input_past_end},   // 9 integer digits
      {-12345678.5, 1, error_kind::input_past_end},   // 8 and a sign
      {1, 123456789.0f, error_kind::input_past_end},  // the elevation into the easting
      // Too wide: "%1000000000000.0000" follows "5000.0000" as a type mark.
      {1e12, 1, error_kind::type_mismatch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.easting);
    scratch_file test0{.name = "test0"};
    double n = 5000, e = c.easting;
    float z = c.elevation;
    try {
      round_coordinates(test0, n, e, z);
      ADD_FAILURE() << "read back as " << n << " " << e << " " << z;
    } catch (const textio::basic_error& err) {
      EXPECT_EQ(err.kind(), c.failure);
    }
  }
}

}  // namespace
}  // namespace quorvel::fieldimport

namespace quorvel::fieldimport {
namespace {

// What the scratch text reads back as by the file rules, field by field.
struct file_reading {
  // The reads share one position in the file, so they must be called in the order the fields were
  // written.
  textio::input_text file;
  explicit file_reading(const std::string& text) : file(textio::text_in_memory("test0", text)) {}
  std::string text() { return textio::read_text_field(file); }
  double number() { return textio::read_double_field(file); }
  float single() { return textio::read_single_field(file); }
};

// The cuts and roundings done in memory give exactly what writing the
// scratch file and reading it back gives, for values of every size.
TEST(ScratchInMemory, ReadsBackAsTheFileDoes) {
  std::mt19937_64 rng(8);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  // Below 10^7 a number needs at most a sign, 7 digits, the point and 4 decimals: 13 of the 14
  // columns.
  std::uniform_int_distribution<int> exponent(-6, 7);  // each field led by a blank
  scratch_file test0{.name = "test0"};
  for (int i = 0; i < 20000; ++i) {
    double n = mantissa(rng) * std::pow(10.0, exponent(rng));
    double e = mantissa(rng) * std::pow(10.0, exponent(rng));
    // The remainder keeps the sign of the exponent, which leaves -5 to 5: 7 becomes 1 and -6
    // becomes 0.
    float z = static_cast<float>(mantissa(rng) * std::pow(10.0, exponent(rng) % 6));
    double rn = n, re = e;
    float rz = z;
    round_coordinates(test0, rn, re, rz);
    file_reading file(test0.content);
    ASSERT_EQ(rn, file.number()) << test0.content;
    ASSERT_EQ(re, file.number()) << test0.content;
    ASSERT_EQ(rz, file.single()) << test0.content;
  }
  // All are shorter than the 20 columns cut below, so each is taken whole.
  const std::string_view cuts[] = {"  12 \t ", "\tA B  ", "", "   ", "x\t", "  -5.5E3  "};
  for (std::string_view line : cuts) {
    std::string text = cut_field(test0, line, {1, 20});
    EXPECT_EQ(text, file_reading(test0.content).text()) << line;
  }
}

}  // namespace
}  // namespace quorvel::fieldimport
