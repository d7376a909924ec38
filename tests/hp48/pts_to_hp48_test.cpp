/*
 * Runs the dialog that turns a .pts file into an HP48 listing, with typed keys in a temporary
 * folder, and compares the listing and the screen. One answer, the file name, starts the
 * conversion, and a key ends it. A test that wants to see the report types no last key and expects
 * keys_exhausted, since the screen is cleared once that key is taken. The last test sends a
 * listing back through the opposite dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "hp48/hp48_to_pts.hpp"
#include "hp48/pts_to_hp48.hpp"
#include "support/headless_program.hpp"
#include "support/screen_checks.hpp"

namespace quorvel::hp48 {
namespace {

using namespace quorvel::testing;

class PtsToHp48 : public in_temp_dir {
 protected:
  headless_program p;
};

// The points keep the order of the source, 1, 12, 7, with no sorting. Blanks after a comma are
// dropped, while those within a description stay.
TEST_F(PtsToHp48, EachPointBecomesANameLineAndAListLine) {
  write_file("job.pts",
             "1, 5000.25, 4000.5, 101.2,CURB\r\n"
             "12,5100,4100,100,\r\n"   // an empty description: two blanks before }
             "7,1,2,3,TOP CURB\r\n");  // a blank in it is kept
  p.type("job.pts{Enter}");
  EXPECT_THROW(pts_to_hp48(p.state), platform::keys_exhausted);  // at the key wait
  // The listing is complete with its END although the call threw, so it is finished before the
  // wait for the key.
  EXPECT_EQ(read_file("JOB.H48"),
            "%%HP: T(1)A(D)F(.);\r\nDIR\r\n"
            " P1\r\n{ 5000.25 4000.5 101.2 CURB }\r\n"
            " P12\r\n{ 5100 4100 100  }\r\n"
            " P7\r\n{ 1 2 3 TOP CURB }\r\n"
            "END\r\n");
  // The lines are shown as written, then the closing words.
  expect_rows(p, 9,
              {" P1", "{ 5000.25 4000.5 101.2 CURB }", " P12", "{ 5100 4100 100  }", " P7",
               "{ 1 2 3 TOP CURB }", "", "", "   Done translating",
               "   job.pts to JOB.H48           Hit any key...."});
  expect_colours(p, {{18, 4, 0, 3}});
}

TEST_F(PtsToHp48, TheKeyAfterTheReportReturnsThroughTheMenuStep) {
  write_file("job.pts", "1,2,3,4,A\r\n");
  p.type("job.pts{Enter}x");
  EXPECT_EQ(pts_to_hp48(p.state), dialog::next_step::main_menu);
  EXPECT_EQ(p.backend.keys_left(), 0u);
  expect_cleared_for_the_menu(p);
}

TEST_F(PtsToHp48, IntroductionInForeground11ThenThePromptIn0) {
  EXPECT_THROW(pts_to_hp48(p.state), platform::keys_exhausted);
  expect_rows(p, 1,
              {"", "", "                Input file needs to be formatted as P,N,E,Z,D", "",
               "                    Output will be an HP48 ascii directory",
               "                        listing of named list objects.",
               "                        Ex:  P1 { 5000 5000 100 CLRD }", "   Filename?"});
  expect_colours(p, {{3, 17, 11, 3}, {8, 4, 0, 3}});
}

// An empty source is no failure in this direction, whereas an empty listing is one in the other.
TEST_F(PtsToHp48, AnEmptySourceGivesTheHeaderAndEndOnly) {
  write_file("survey", "");
  p.type("survey{Enter}x");
  EXPECT_EQ(pts_to_hp48(p.state), dialog::next_step::main_menu);
  EXPECT_EQ(read_file("SURVEY.H48"), "%%HP: T(1)A(D)F(.);\r\nDIR\r\nEND\r\n");
}

TEST_F(PtsToHp48, FailuresTakeTheFileRoute) {
  const exchange_case cases[] = {
      {"a missing source", nullptr, nullptr, " does not exist."},
      {"a record cut short: the listing ends after the last whole point, without END",
       "1,10,20,30,A\r\n2,11,21\r\n", "%%HP: T(1)A(D)F(.);\r\nDIR\r\n P1\r\n{ 10 20 30 A }\r\n",
       " ends too soon at line 3."},
  };
  // The output of the cut record is expected to stay on disk with its first point, so a failure
  // here does not mean that there is no listing.
  for (const auto& c : cases) check_exchange_case(pts_to_hp48, "cut.pts", "", "CUT.H48", c);
  // An empty name leads back to the menu without a message.
  headless_program empty("{Enter}");
  EXPECT_EQ(pts_to_hp48(empty.state), dialog::next_step::main_menu);
  expect_cleared_for_the_menu(empty);
}

// The listing written here reads back into the same points, sorted.
TEST_F(PtsToHp48, AListingReadsBackIntoItsPoints) {
  write_file("lot.pts", "3,5003.5,4003.25,103,MH\r\n1,5001,4001,101.5,IP\r\n");
  p.type("lot.pts{Enter}x");
  // Has to run first, as it makes the LOT.H48 that the second program reads.
  pts_to_hp48(p.state);
  // The second Enter keeps the listing's numbers, y agrees to replace the source file and x
  // answers the last wait.
  headless_program back("LOT.H48{Enter}{Enter}yx");
  EXPECT_EQ(hp48_to_pts(back.state), dialog::next_step::main_menu);
  // LOT.pts is the file lot.pts, as DOS names are: it is asked about, and
  // replaced.
  EXPECT_EQ(read_file("lot.pts"), "1,5001,4001,101.5,IP\r\n3,5003.5,4003.25,103,MH\r\n");
}

}  // namespace
}  // namespace quorvel::hp48
