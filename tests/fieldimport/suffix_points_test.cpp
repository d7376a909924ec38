/*
 * Gives observed points with descriptions such as "CURB&.5" to split_description_suffix and checks
 * the lines it leaves pending: the observed point with the suffix cut off, then a second point
 * above or below it when the suffix has a value. The second point's number comes from a
 * suffix_counter, which note_point_number has to keep up to date with the observed numbers
 * beforehand.
 */
#include <gtest/gtest.h>

#include "fieldimport/suffix_points.hpp"
#include "textio/errors.hpp"

namespace quorvel::fieldimport {
namespace {

struct suffix_case {
  const char* description;
  float elevation;
  const char* lines;
};

// Point 12 at 5000.25, 4000.5, the next created number 40.
TEST(DescriptionSuffix, MakesTheTopOrBottomPoint) {
  // The text from the first ampersand on is cut even when it makes no point, as with 0, X or
  // nothing after it. The sign picks T or B, set before the name but after a leading number:
  // ".2CURB" becomes ".2TCURB". Of "&1&2" the 1 counts. An elevation of -9.999 is raised like any
  // other, to -9.499, and a minus sign takes the place of the space after the comma. 101.2 and
  // 100.255 come out as 201.45.
  const suffix_case cases[] = {
      {"CURB", 101.2f, "12, 5000.25, 4000.5, 101.2,CURB\r\n"},
      {"CURB&.5", 101.2f,
       "12, 5000.25, 4000.5, 101.2,CURB\r\n 40, 5000.25, 4000.5, 101.7,TCURB\r\n"},
      {"CURB&-.5", 101.2f,
       "12, 5000.25, 4000.5, 101.2,CURB\r\n 40, 5000.25, 4000.5, 100.7,BCURB\r\n"},
      {".2CURB&1", 101.2f,
       "12, 5000.25, 4000.5, 101.2,.2CURB\r\n 40, 5000.25, 4000.5, 102.2,.2TCURB\r\n"},
      {"CURB&0", 101.2f, "12, 5000.25, 4000.5, 101.2,CURB\r\n"},
      {"CURB&X", 101.2f, "12, 5000.25, 4000.5, 101.2,CURB\r\n"},
      {"CURB &", 101.2f, "12, 5000.25, 4000.5, 101.2,CURB\r\n"},
      {"&5", 101.2f, "12, 5000.25, 4000.5, 101.2,\r\n 40, 5000.25, 4000.5, 106.2,T\r\n"},
      {"WALL&1&2", 101.2f,
       "12, 5000.25, 4000.5, 101.2,WALL\r\n 40, 5000.25, 4000.5, 102.2,TWALL\r\n"},
      {"CURB&100.255", 101.2f,
       "12, 5000.25, 4000.5, 101.2,CURB\r\n 40, 5000.25, 4000.5, 201.45,TCURB\r\n"},
      {"CURB&.5", -9.999f,
       "12, 5000.25, 4000.5,-9.999,CURB\r\n 40, 5000.25, 4000.5,-9.499,TCURB\r\n"},
  };
  for (const suffix_case& c : cases) {
    SCOPED_TRACE(c.description);
    scratch_file test0{.name = "test0"};
    suffix_counter counter{12, 40};
    pts_output out;
    split_description_suffix(test0, counter, {"12", 5000.25, 4000.5, c.elevation, c.description},
                             out);
    EXPECT_EQ(out.pending, c.lines);
  }
}

TEST(DescriptionSuffix, APointThenTheAmpersandFailsAfterTheObservedLine) {
  scratch_file test0{.name = "test0"};
  suffix_counter counter{12, 40};
  pts_output out;
  EXPECT_THROW(split_description_suffix(test0, counter, {"12", 1, 2, 3, ".&5"}, out),
               textio::basic_error);
  // The observed line was added before the failure and stays pending, so the exception does not
  // lose the point.
  EXPECT_EQ(out.pending, "12, 1, 2, 3,.\r\n");
  EXPECT_EQ(test0.content, "");  // emptied by the cut that failed
}

// Observed numbers in order, and the number each suffix creates.
TEST(DescriptionSuffix, CreatedNumbersStayAboveTheLargestSeen) {
  struct step {
    float observed;
    bool with_suffix;
    // Not looked at when the step has no suffix; the 0 there fills the place.
    float created;
  };
  struct counter_case {
    const char* what;
    std::vector<step> steps;
  };
  // A number above the next one to create moves it to one more; an equal or smaller one leaves it.
  // After 7 creates 8 the next is 9: seeing 9 keeps it at 9, seeing 12 makes it 13.
  const counter_case cases[] = {
      {"1, then 2 with a suffix: the created point is 2 as well", {{1, false, 0}, {2, true, 2}}},
      {"first point 7 makes 8, then 9 even after 9 was seen",
       {{7, true, 8}, {9, false, 0}, {5, true, 9}}},
      {"after 12 was seen the next is 13", {{7, true, 8}, {12, false, 0}, {5, true, 13}}},
  };
  for (const counter_case& c : cases) {
    SCOPED_TRACE(c.what);
    scratch_file test0{.name = "test0"};
    suffix_counter counter;
    for (const step& s : c.steps) {
      // The observed number is noted before the split, so a first point 7 already creates 8. The
      // point itself is named "1" throughout, which shows that the created number comes from the
      // counter.
      note_point_number(counter, s.observed);
      pts_output out;
      split_description_suffix(test0, counter, {"1", 0, 0, 0, s.with_suffix ? "WALL&1" : "WALL"},
                               out);
      if (!s.with_suffix) continue;
      // Skips the observed line and its two end characters; the created line starts with a space,
      // expected below.
      std::string created = out.pending.substr(out.pending.find("\r\n") + 2);
      EXPECT_EQ(created.substr(0, created.find(',')), " " + std::to_string(int(s.created)));
    }
  }
}

}  // namespace
}  // namespace quorvel::fieldimport
