#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cin/cin_lines.hpp"
#include "cin/cin_names.hpp"

namespace quorvel::cin {
namespace {

TEST(CinNames, UpToTheFirstDotThenTheExtension) {
  struct {
    const char* typed;
    const char* extension;
    const char* expected;
  } cases[] = {
      {"job.pts", "CIN", "job.CIN"}, {"JOB.PTS", "CIN", "JOB.CIN"},
      {"a.b.pts", "CIN", "a.CIN"},   {"JOB", "CIN", "CIN"},
      {"job.cin", "PTS", "job.PTS"}, {"JOB", "PTS", "PTS"},
      {".x", "PTS", ".PTS"},         {"/srv/jobs/site.pts", "CIN", "site.CIN"},
      {"../x.y/JOB", "PTS", "PTS"},  // the own name alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(name_with_extension(c.typed, c.extension), c.expected);
  }
}

TEST(CinLines, StoreLineCopiesTheFieldsAsText) {
  EXPECT_EQ(store_line("101", "5000.25", "4000.5", "100.2", "CURB"),
            " Store 101 5000.25 4000.5 100.2 *CURB* /");
  EXPECT_EQ(store_line("7", "5000.100", "4000", "0", "FENCE CORNER"),
            " Store 7 5000.100 4000 0 *FENCE CORNER* /");
  EXPECT_EQ(store_line("", "", "", "", ""), " Store     ** /");
}

TEST(CinLines, PointLinesAreCutByPositionsAndBlanks) {
  struct {
    const char* line;
    const char* pts;  // nullptr: the line cannot be cut
  } cases[] = {
      {"Store 101 5000.25 4000.5 100.2 *CURB* /", "101,5000.25,4000.5,100.2,CURB"},
      {"Store 7 5000 4000 0 *FENCE CORNER* /", "7,5000,4000,0,FENCE CORNER"},
      {"Store 7 5000 4000 0 ** /", "7,5000,4000,0,"},
      // Two blanks make an empty item; the "0" is the character skipped
      // before the description, which is then the blank before *X*.
      {"Store 7  5000 4000 0 *X* /", "7,,5000,4000, "},
      // Leading blanks are not counted: our own lines read back whole.
      {" Store 1 5000 4000 100 *CURB* /", "1,5000,4000,100,CURB"},
      {"   Store 1 5000 4000 100 *CURB* /", "1,5000,4000,100,CURB"},
      // A blank in position 7 after "Store": an empty number, every item one along.
      {"Store  1 5000 4000 100 *CURB* /", ",1,5000,4000,00 "},
      {"      ", nullptr},                                 // blanks alone
      {"XXXXXX1 2 3 4 *D*", "1,2,3,4,D"},                  // positions 1 to 6 are never looked at
      {"Store", nullptr},                                  // shorter than 7 characters
      {"Store 101", nullptr},                              // no blank at or after position 7
      {"Store 101 5000.25", nullptr},                      // R1 without a blank
      {"Store 101 5000.25 4000.5", nullptr},               // R2 without a blank
      {"Store 101 5000.25 4000.5 100.2", nullptr},         // R3 without a blank
      {"Store 101 5000.25 4000.5 100.2 CURB /", nullptr},  // no "*" after the skipped one
      {"Store 101 5000.25 4000.5 100.2 ", nullptr},        // nothing left for the description
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::optional<std::string> pts = pts_line_from_store(c.line);
    ASSERT_EQ(pts.has_value(), c.pts != nullptr);
    if (c.pts) {
      EXPECT_EQ(*pts, c.pts);
    }
  }
}

TEST(CinLines, OnlyEightyCharactersAfterTheNumberTakePart) {
  // The rest after the number's blank is "1 2 3 *" + description + "*":
  // 7 characters, the description, then the closing star as the 80th or 81st.
  std::string inside(72, 'D'), outside(73, 'D');
  EXPECT_EQ(pts_line_from_store("Store 9 1 2 3 *" + inside + "* /"), "9,1,2,3," + inside);
  EXPECT_EQ(pts_line_from_store("Store 9 1 2 3 *" + outside + "* /"), std::nullopt);
}

}  // namespace
}  // namespace quorvel::cin
