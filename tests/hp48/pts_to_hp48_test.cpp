#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "hp48/hp48_to_pts.hpp"
#include "hp48/pts_to_hp48.hpp"
#include "support/headless_program.hpp"

namespace quorvel::hp48 {
namespace {

using namespace quorvel::testing;

class PtsToHp48 : public in_temp_dir {
 protected:
  headless_program p;
};

TEST_F(PtsToHp48, EachPointBecomesANameLineAndAListLine) {
  write_file("job.pts",
             "1, 5000.25, 4000.5, 101.2,CURB\r\n"
             "12,5100,4100,100,\r\n"   // an empty description: two blanks before }
             "7,1,2,3,TOP CURB\r\n");  // a blank in it is kept
  p.type("job.pts{Enter}");
  EXPECT_THROW(convert_pts_to_hp48(p.state), platform::keys_exhausted);  // at the key wait
  EXPECT_EQ(read_file("JOB.H48"),
            "%%HP: T(1)A(D)F(.);\r\nDIR\r\n"
            " P1\r\n{ 5000.25 4000.5 101.2 CURB }\r\n"
            " P12\r\n{ 5100 4100 100  }\r\n"
            " P7\r\n{ 1 2 3 TOP CURB }\r\n"
            "END\r\n");
  // The lines are shown as written, then the closing words.
  EXPECT_EQ(p.row(9), " P1");
  EXPECT_EQ(p.row(10), "{ 5000.25 4000.5 101.2 CURB }");
  EXPECT_EQ(p.row(14), "{ 1 2 3 TOP CURB }");
  EXPECT_EQ(p.row(15), "");
  EXPECT_EQ(p.row(16), "");
  EXPECT_EQ(p.row(17), "   Done translating");
  EXPECT_EQ(p.row(18), "   job.pts to JOB.H48           Hit any key....");
  EXPECT_EQ(p.at(18, 4).fg, 0);
  EXPECT_EQ(p.at(18, 4).bg, 3);
}

TEST_F(PtsToHp48, TheKeyAfterTheReportReturnsThroughTheMenuStep) {
  write_file("job.pts", "1,2,3,4,A\r\n");
  p.type("job.pts{Enter}x");
  EXPECT_EQ(convert_pts_to_hp48(p.state), next_step::main_menu);
  EXPECT_EQ(p.backend.keys_left(), 0u);
  EXPECT_EQ(p.state.machine.screen.text.fg, 7);
  EXPECT_EQ(p.state.machine.screen.text.bg, 8);
  EXPECT_EQ(p.screen(), std::string(24, '\n'));  // cleared
}

TEST_F(PtsToHp48, IntroductionInForeground11ThenThePromptIn0) {
  EXPECT_THROW(convert_pts_to_hp48(p.state), platform::keys_exhausted);
  EXPECT_EQ(p.row(1), "");
  EXPECT_EQ(p.row(3), "                Input file needs to be formatted as P,N,E,Z,D");
  EXPECT_EQ(p.row(5), "                    Output will be an HP48 ascii directory");
  EXPECT_EQ(p.row(7), "                        Ex:  P1 { 5000 5000 100 CLRD }");
  EXPECT_EQ(p.row(8), "   Filename?");
  EXPECT_EQ(p.at(3, 17).fg, 11);
  EXPECT_EQ(p.at(8, 4).fg, 0);
  EXPECT_EQ(p.at(8, 4).bg, 3);
}

TEST_F(PtsToHp48, AnEmptySourceGivesTheHeaderAndEndOnly) {
  write_file("survey", "");
  p.type("survey{Enter}x");
  EXPECT_EQ(convert_pts_to_hp48(p.state), next_step::main_menu);
  EXPECT_EQ(read_file("SURVEY.H48"), "%%HP: T(1)A(D)F(.);\r\nDIR\r\nEND\r\n");
}

TEST_F(PtsToHp48, FailuresTakeTheFileRoute) {
  struct {
    const char* what;
    const char* typed;
    const char* source;  // nullptr: no such file
    const char* output;
    const char* listing;  // nullptr: none made
    const char* said;
  } cases[] = {
      {"a missing source", "gone.pts", nullptr, "GONE.H48", nullptr, " does not exist."},
      {"a record cut short: the listing ends after the last whole point, without END", "cut.pts",
       "1,10,20,30,A\r\n2,11,21\r\n", "CUT.H48",
       "%%HP: T(1)A(D)F(.);\r\nDIR\r\n P1\r\n{ 10 20 30 A }\r\n", " ends too soon at line 3."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    headless_program run(std::string(c.typed) + "{Enter}x");
    if (c.source) write_file(c.typed, c.source);
    EXPECT_EQ(convert_pts_to_hp48(run.state), next_step::main_menu);
    EXPECT_EQ(run.row(5), std::string(24, ' ') + c.typed + c.said);
    EXPECT_EQ(run.row(7), "                              Press any key");
    if (c.listing) {
      EXPECT_EQ(read_file(c.output), c.listing);
    } else {
      EXPECT_FALSE(file_exists(c.output));
    }
  }
  headless_program empty("{Enter}");
  EXPECT_EQ(convert_pts_to_hp48(empty.state), next_step::main_menu);
  EXPECT_EQ(empty.state.machine.screen.text.bg, 8);
}

// The listing written here reads back into the same points, sorted.
TEST_F(PtsToHp48, AListingReadsBackIntoItsPoints) {
  write_file("lot.pts", "3,5003.5,4003.25,103,MH\r\n1,5001,4001,101.5,IP\r\n");
  p.type("lot.pts{Enter}x");
  convert_pts_to_hp48(p.state);
  headless_program back("LOT.H48{Enter}{Enter}yx");
  EXPECT_EQ(convert_hp48_to_pts(back.state), next_step::main_menu);
  // LOT.pts is the file lot.pts, as DOS names are: it is asked about, and
  // replaced.
  EXPECT_EQ(read_file("lot.pts"), "1,5001,4001,101.5,IP\r\n3,5003.5,4003.25,103,MH\r\n");
}

}  // namespace
}  // namespace quorvel::hp48
