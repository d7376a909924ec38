#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cin/cin_to_pts.hpp"
#include "cin/pts_to_cin.hpp"
#include "support/headless_program.hpp"

namespace quorvel::cin {
namespace {

using namespace quorvel::testing;

class CinExchange : public in_temp_dir {
 protected:
  headless_program p;
};

TEST_F(CinExchange, PtsToCinCopiesEveryRecordAsText) {
  write_file("job.pts",
             "101,5000.25,4000.5,100.2,CURB\r\n"
             "7, 5000.100 ,4000,0,  FENCE CORNER  \r\n"
             "8,1,2,3,\"GATE, WEST\"\r\n");
  p.type("job.pts{Enter}");
  EXPECT_THROW(pts_to_cin(p.state), platform::keys_exhausted);  // at the key wait
  EXPECT_EQ(read_file("job.CIN"),
            " Set Units Feet\r\n"
            " Store 101 5000.25 4000.5 100.2 *CURB* /\r\n"
            " Store 7 5000.100 4000 0 *FENCE CORNER* /\r\n"
            " Store 8 1 2 3 *GATE, WEST* /\r\n");
  EXPECT_EQ(p.row(1), "");
  EXPECT_EQ(p.row(2), "                       Input file needs to be P,N,E,Z,D.");
  EXPECT_EQ(p.row(3), "                 Output will be formatted as a CDOT *.CIN ascii");
  EXPECT_EQ(p.row(4), "                  coordinate file, as used with CDOT's WinCOGO.");
  EXPECT_EQ(p.row(5), "");
  EXPECT_EQ(p.row(6), "    Filename? job.pts");
  for (int r = 7; r <= 9; ++r) EXPECT_EQ(p.row(r), "") << r;
  EXPECT_EQ(p.row(10), "    Done translating job.pts to job.CIN");
  EXPECT_EQ(p.row(11), "");
  EXPECT_EQ(p.row(12), "                  Hit any key....");
  EXPECT_EQ(p.at(2, 24).fg, 11);
  EXPECT_EQ(p.at(2, 24).bg, 3);
  EXPECT_EQ(p.at(10, 5).fg, 0);
  EXPECT_EQ(p.at(10, 5).bg, 3);
}

TEST_F(CinExchange, CinToPtsCutsEveryLineAfterTheFirst) {
  write_file("job.cin",
             " Set Units Feet\r\n"
             " Store 101 5000.25 4000.5 100.2 *CURB* /\r\n"
             "Store 7 5000 4000 0 *FENCE CORNER* /\r\n");
  p.type("job.cin{Enter}");
  EXPECT_THROW(cin_to_pts(p.state), platform::keys_exhausted);  // at the key wait
  // The first Store line begins with a blank, as written by the other way:
  // it is cut as if the blank were not there.
  EXPECT_EQ(read_file("job.PTS"),
            "101,5000.25,4000.5,100.2,CURB\r\n7,5000,4000,0,FENCE CORNER\r\n");
  EXPECT_EQ(p.row(2), "                    Input file needs to be a CDOT *.CIN ascii");
  EXPECT_EQ(p.row(3), "                 coordinate file (as used with CDOT's WinCOGO).");
  EXPECT_EQ(p.row(4), "                          Output will be P,N,E,Z,D.");
  EXPECT_EQ(p.row(5), "    Filename? job.cin");
  EXPECT_EQ(p.row(9), "    Done translating job.cin to job.PTS");
  EXPECT_EQ(p.row(11), "                  Hit any key....");
  EXPECT_EQ(p.at(4, 27).fg, 11);
  EXPECT_EQ(p.at(9, 5).fg, 0);
}

struct conversion_case {
  const char* what;
  const char* source;  // nullptr: no such file
  const char* output;  // what the output holds; nullptr: not made
  const char* said;    // the file route's words after the name; nullptr: done
};

// Runs one operation on the typed name with the given source, then a key.
void check_case(next_step (*operation)(program_state&), const char* typed, const char* output_name,
                const conversion_case& c) {
  SCOPED_TRACE(c.what);
  headless_program run(std::string(typed) + "{Enter}x");
  std::filesystem::remove(typed);
  std::filesystem::remove(output_name);
  if (c.source) write_file(typed, c.source);
  EXPECT_EQ(operation(run.state), next_step::main_menu);
  EXPECT_EQ(run.backend.keys_left(), 0u);
  if (c.said) {
    EXPECT_EQ(run.row(5), std::string(24, ' ') + typed + c.said);
    EXPECT_EQ(run.row(7), "                              Press any key");
  } else {
    EXPECT_NE(run.screen().find("    Done translating "), std::string::npos);
  }
  if (c.output) {
    EXPECT_EQ(read_file(output_name), c.output);
  } else {
    EXPECT_FALSE(file_exists(output_name));
  }
}

TEST_F(CinExchange, PtsToCinEdgesAndFailures) {
  const conversion_case cases[] = {
      {"an empty source: the units line only", "", " Set Units Feet\r\n", nullptr},
      {"a missing source", nullptr, nullptr, " does not exist."},
      {"an empty line after the last: every point kept, then the route", "1,2,3,4,A\r\n\r\n",
       " Set Units Feet\r\n Store 1 2 3 4 *A* /\r\n", " ends too soon at line 3."},
      {"a sixth field moves into the next record", "1,2,3,4,A,B\r\n5,6,7,8\r\n",
       " Set Units Feet\r\n Store 1 2 3 4 *A* /\r\n Store B 5 6 7 *8* /\r\n", nullptr},
  };
  for (const auto& c : cases) check_case(pts_to_cin, "JOB", "CIN", c);
}

TEST_F(CinExchange, CinToPtsEdgesAndFailures) {
  const conversion_case cases[] = {
      {"only the first line: an empty PTS file", " Set Units Feet\r\n", "", nullptr},
      {"an empty source fails at the first line", "", "", " is empty."},
      {"a missing source", nullptr, nullptr, " does not exist."},
      {"a line that cannot be cut: the lines before it stay",
       "x\r\nStore 1 2 3 4 *A* /\r\nStore 2 2 3 4 B /\r\nStore 3 2 3 4 *C* /\r\n", "1,2,3,4,A\r\n",
       " has a line that cannot be cut at line 3."},
      {"a short line cannot be cut", "x\r\nStore\r\n", "",
       " has a line that cannot be cut at line 2."},
  };
  for (const auto& c : cases) check_case(cin_to_pts, "JOB", "PTS", c);
}

TEST_F(CinExchange, AnEmptyNameGoesBackToTheMainMenu) {
  for (auto operation : {pts_to_cin, cin_to_pts}) {
    headless_program run("{Enter}");
    EXPECT_EQ(operation(run.state), next_step::main_menu);
    EXPECT_EQ(run.state.machine.screen.text.fg, 7);
    EXPECT_EQ(run.state.machine.screen.text.bg, 8);
    EXPECT_EQ(run.screen(), std::string(24, '\n'));
  }
  EXPECT_FALSE(file_exists("CIN"));
  EXPECT_FALSE(file_exists("PTS"));
}

TEST_F(CinExchange, NamesAreMatchedAsDosDidAndTheRoundTripKeepsTheDigits) {
  write_file("Lot7.Pts", "12,5000.100,4000.250,100.000,IP\r\n");
  p.type("lot7.pts{Enter}x");
  EXPECT_EQ(pts_to_cin(p.state), next_step::main_menu);
  headless_program back("lot7.CIN{Enter}yx");
  EXPECT_EQ(cin_to_pts(back.state), next_step::main_menu);
  // lot7.PTS is the user's Lot7.Pts again (asked about and replaced), every
  // item where it was.
  EXPECT_EQ(read_file("Lot7.Pts"), "12,5000.100,4000.250,100.000,IP\r\n");
}

}  // namespace
}  // namespace quorvel::cin
