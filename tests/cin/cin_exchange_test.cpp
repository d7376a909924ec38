/*
 * Runs the two CIN conversions, pts_to_cin and cin_to_pts, as a user would: keys are typed into a
 * headless program, and the tests then look at the files written, the screen and the step
 * returned. Where the typed keys stop short of the last key wait, the program throws
 * keys_exhausted, which leaves the final screen in place to be checked. With one more key the
 * operation returns to the main menu. The tables of edge cases go through one shared check, each
 * with its source, the expected output and the expected message.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cin/cin_to_pts.hpp"
#include "cin/pts_to_cin.hpp"
#include "support/headless_program.hpp"
#include "support/screen_checks.hpp"

namespace quorvel::cin {
namespace {

using namespace quorvel::testing;

// The base is constructed before p and destroyed after it, so the temporary folder is there for as
// long as the program is.
class CinExchange : public in_temp_dir {
 protected:
  headless_program p;
};

TEST_F(CinExchange, PtsToCinCopiesEveryRecordAsText) {
  // The items are copied as text, not as numbers: 5000.100 keeps its zeros. Blanks around an item
  // go, those inside FENCE CORNER stay, and the quotes let the description hold a comma.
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
  expect_rows(p, 1,
              {"", "                       Input file needs to be P,N,E,Z,D.",
               "                 Output will be formatted as a CDOT *.CIN ascii",
               "                  coordinate file, as used with CDOT's WinCOGO.", "",
               "    Filename? job.pts", "", "", "", "    Done translating job.pts to job.CIN", "",
               "                  Hit any key...."});
  expect_colours(p, {{2, 24, 11, 3}, {10, 5, 0, 3}});
}

TEST_F(CinExchange, CinToPtsCutsEveryLineAfterTheFirst) {
  write_file("job.cin",
             " Set Units Feet\r\n"
             " Store 101 5000.25 4000.5 100.2 *CURB* /\r\n"
             "Store 7 5000 4000 0 *FENCE CORNER* /\r\n");
  // No key follows the name, so the run ends at "Hit any key" with the message still on the
  // screen.
  p.type("job.cin{Enter}");
  EXPECT_THROW(cin_to_pts(p.state), platform::keys_exhausted);  // at the key wait
  // The first Store line begins with a blank, as written by the other way:
  // it is cut as if the blank were not there.
  EXPECT_EQ(read_file("job.PTS"),
            "101,5000.25,4000.5,100.2,CURB\r\n7,5000,4000,0,FENCE CORNER\r\n");
  expect_rows(
      p, 2,
      {"                    Input file needs to be a CDOT *.CIN ascii",
       "                 coordinate file (as used with CDOT's WinCOGO).",
       "                          Output will be P,N,E,Z,D.", "    Filename? job.cin", "", "", "",
       "    Done translating job.cin to job.PTS", "", "                  Hit any key...."});
  expect_colours(p, {{4, 27, 11, 3}, {9, 5, 0, 3}});
}

TEST_F(CinExchange, PtsToCinEdgesAndFailures) {
  // A nullptr stands for no source, no output or no message, in that order, while "" is a file
  // with nothing in it. Records are filled five items at a time across line ends: in the last case
  // B opens the second record, takes 5, 6 and 7, and leaves 8 as the description.
  const exchange_case cases[] = {
      {"an empty source: the units line only", "", " Set Units Feet\r\n", nullptr},
      {"a missing source", nullptr, nullptr, " does not exist."},
      {"an empty line after the last: every point kept, then the route", "1,2,3,4,A\r\n\r\n",
       " Set Units Feet\r\n Store 1 2 3 4 *A* /\r\n", " ends too soon at line 3."},
      {"a sixth field moves into the next record", "1,2,3,4,A,B\r\n5,6,7,8\r\n",
       " Set Units Feet\r\n Store 1 2 3 4 *A* /\r\n Store B 5 6 7 *8* /\r\n", nullptr},
  };
  for (const auto& c : cases) check_exchange_case(pts_to_cin, "JOB", "", "CIN", c);
}

TEST_F(CinExchange, CinToPtsEdgesAndFailures) {
  const exchange_case cases[] = {
      {"only the first line: an empty PTS file", " Set Units Feet\r\n", "", nullptr},
      {"an empty source fails at the first line", "", "", " is empty."},
      {"a missing source", nullptr, nullptr, " does not exist."},
      {"a line that cannot be cut: the lines before it stay",
       "x\r\nStore 1 2 3 4 *A* /\r\nStore 2 2 3 4 B /\r\nStore 3 2 3 4 *C* /\r\n", "1,2,3,4,A\r\n",
       " has a line that cannot be cut at line 3."},
      {"a short line cannot be cut", "x\r\nStore\r\n", "",
       " has a line that cannot be cut at line 2."},
  };
  for (const auto& c : cases) check_exchange_case(cin_to_pts, "JOB", "", "PTS", c);
}

TEST_F(CinExchange, AnEmptyNameGoesBackToTheMainMenu) {
  for (auto operation : {pts_to_cin, cin_to_pts}) {
    headless_program run("{Enter}");
    EXPECT_EQ(operation(run.state), dialog::next_step::main_menu);
    expect_cleared_for_the_menu(run);
  }
  // The output's name is cut at the first dot, and a name without one gives the bare extension.
  // These are therefore the files that an empty name could leave behind.
  EXPECT_FALSE(file_exists("CIN"));
  EXPECT_FALSE(file_exists("PTS"));
}

TEST_F(CinExchange, NamesAreMatchedAsDosDidAndTheRoundTripKeepsTheDigits) {
  write_file("Lot7.Pts", "12,5000.100,4000.250,100.000,IP\r\n");
  // The x answers the key wait, so that the operation returns instead of throwing.
  p.type("lot7.pts{Enter}x");
  EXPECT_EQ(pts_to_cin(p.state), dialog::next_step::main_menu);
  // The output lot7.PTS matches the Lot7.Pts already there, so the program asks before replacing
  // it: y answers that, x the key wait.
  headless_program back("lot7.CIN{Enter}yx");
  EXPECT_EQ(cin_to_pts(back.state), dialog::next_step::main_menu);
  // lot7.PTS is the user's Lot7.Pts again (asked about and replaced), every
  // item where it was.
  EXPECT_EQ(read_file("Lot7.Pts"), "12,5000.100,4000.250,100.000,IP\r\n");
}

}  // namespace
}  // namespace quorvel::cin
