/*
 * Runs the whole dialog that turns an HP48 listing into a .pts file, with typed keys in a
 * temporary folder. The listing is written and the keys are queued before the call, because a
 * dialog that finds no key left throws keys_exhausted. Afterwards the tests compare the written
 * file, the work files that remain and the rows and colours of the screen. Tests with several
 * cases make a new program for each, while the files in the folder carry over from case to case.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "hp48/hp48_to_pts.hpp"
#include "support/headless_program.hpp"
#include "support/screen_checks.hpp"

namespace quorvel::hp48 {
namespace {

using namespace quorvel::testing;

// The last line gets its line end too, and an empty list gives an empty text, which stands for an
// output without points.
std::string crlf_lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

// Has to stay above job_listing, which is built from it when the program starts.
const std::string header = crlf_lines({"%%HP: T(1)A(D)F(.);", "DIR"});

// P3, P1 and P2, the last spread over two lines.
const std::string job_listing = header + crlf_lines({
                                             " P3",
                                             "{ 5003.5 4003.25 103 MH }",
                                             " P1",
                                             "{ 5001 4001 101.5 IP }",
                                             " P2 { 5002.125 4002",
                                             "102 CLRD }",
                                             "END",
                                         });

class Hp48ToPts : public in_temp_dir {
 protected:
  // Runs the conversion on the listing JOB.H48 with the typed answers
  // (file name and beginning number, each ended by Enter) and a last key.
  dialog::next_step run(std::string_view listing, std::string_view answers) {
    // The file is named JOB.H48 whatever name the answers type, which lets a test ask for it in
    // another case.
    write_file("JOB.H48", listing);
    p.type(answers);
    return hp48_to_pts(p.state);
  }
  bool screen_has(std::string_view text) const {
    return p.screen().find(text) != std::string::npos;
  }

  headless_program p;
};

TEST_F(Hp48ToPts, SortsTheListingByPointNumberAndReports) {
  // The second Enter leaves the beginning number empty, so the listing's own numbers are kept. The
  // x answers "Hit any key ...".
  EXPECT_EQ(run(job_listing, "JOB.H48{Enter}{Enter}x"), dialog::next_step::main_menu);
  EXPECT_EQ(read_file("JOB.pts"), crlf_lines({
                                      "1,5001,4001,101.5,IP",
                                      "2,5002.125,4002,102,CLRD",
                                      "3,5003.5,4003.25,103,MH",
                                  }));
  for (const char* work : {"ordersrc2", "JOB.non", "index.num"}) EXPECT_FALSE(file_exists(work));
  // Nothing is left over, so the dialog asked exactly the questions that were answered.
  EXPECT_EQ(p.backend.keys_left(), 0u);

  // Scrolled up: the progress line and the lines as written; below them the
  // report fills the bottom rows, in foreground 0 on background 3.
  expect_rows(p, 7,
              {"                             Reordering -  3", "1,5001,4001,101.5,IP",
               "2,5002.125,4002,102,CLRD", "3,5003.5,4003.25,103,MH", "",
               "    Done translating JOB.H48 to JOB.pts", "", "    3 points.", "",
               "    Smallest point no. =  1", "    Largest point no. =  3", "", "", "", "", "",
               "                                 Hit any key ..."});
  // Each entry is row, column, foreground and background. Column 34 of row 23 is the H of "Hit",
  // after 33 blanks, and column 30 of row 7 is the R of "Reordering".
  expect_colours(p, {{23, 34, 0, 3}, {7, 30, 6, 2}});
}

TEST_F(Hp48ToPts, IntroductionInForeground11ThenThePromptIn0) {
  // No key is typed, so the dialog stops at its first question and the screen stays as it was at
  // that moment.
  EXPECT_THROW(hp48_to_pts(p.state), platform::keys_exhausted);
  expect_rows(p, 1, {"", "                   Input file needs to be an HP48 directory"});
  expect_rows(p, 5, {"                        Ex:  P1 { 5000 5000 100 CLRD }"});
  expect_rows(p, 8,
              {"                       with user specified point number.", "", "    Filename?"});
  expect_colours(p, {{2, 20, 11, 3}, {10, 5, 0, 3}});
}

TEST_F(Hp48ToPts, AnEmptyNameGoesBackToTheMainMenu) {
  EXPECT_EQ(run(job_listing, "{Enter}"), dialog::next_step::main_menu);
  expect_cleared_for_the_menu(p);
  // The listing is there to be read, so a missing work file shows that the empty name ended the
  // dialog before any conversion.
  EXPECT_FALSE(file_exists("ordersrc2"));
}

// Several cases stop the reading early: a missing END, a list that cannot be cut, 1E999, which is
// too large for a double, and a "}" without its "{". None of them is a failure. The points read up
// to there are still sorted, written and reported, and the P1 that follows a stop does not appear.
TEST_F(Hp48ToPts, ListingCasesGiveTheirFileAndReport) {
  struct {
    const char* what;
    // The number is read from the digits after the P up to the first character that does not
    // belong to it, so P0012X gives 12. In "P0012 {" the brace is at index 6 and the name ends at
    // index 4. In "P7{" the brace is at index 2, so just the P at index 0 is left and the number
    // is 0.
    std::string objects;  // after the header
    // Empty keeps the listing's numbers. With 101, P3 gets 101, P1 gets 102, X9 uses up 103
    // without being written, and P2 gets 104.
    const char* beginning;
    // Coordinates are read as numbers and written anew: 05000.100 becomes 5000.1, -0.25 loses its
    // zero, 1.5D3 becomes 1500, and 1.23456789012345678 is rounded to 16 digits.
    std::string pts;
    const char* points;
    const char* smallest;
    const char* largest;
  } cases[] = {
      {"renumbered in listing order, a non-P object uses up a number",
       crlf_lines({" P3", "{ 3 3 3 C }", " P1", "{ 1 1 1 A }", " X9", "{ 9 9 9 TREE }", " P2",
                   "{ 2 2 2 B }", "END"}),
       "101", crlf_lines({"101,3,3,3,C", "102,1,1,1,A", "104,2,2,2,B"}), "3", "101", "104"},
      {"the first of two equal numbers stays",
       crlf_lines({" P5", "{ 1 1 1 FIRST }", " P5", "{ 2 2 2 SECOND }", "END"}), "",
       crlf_lines({"5,1,1,1,FIRST"}), "1", "5", "5"},
      {"a listing without END is read to its end",
       crlf_lines({" P2", "{ 2 2 2 B }", " P1", "{ 1 1 1 A }"}), "",
       crlf_lines({"1,1,1,1,A", "2,2,2,2,B"}), "2", "1", "2"},
      {"a lower-case name is not written",
       crlf_lines({" p7", "{ 7 7 7 X }", " P8", "{ 8 8 8 Y }", "END"}), "",
       crlf_lines({"8,8,8,8,Y"}), "1", "8", "8"},
      {"a list without a blank before } ends the points",
       crlf_lines({" P4", "{ 4 4 4 D }", " P6", "{ 1 2 3 X}", " P1", "{ 1 1 1 A }", "END"}), "",
       crlf_lines({"4,4,4,4,D"}), "1", "4", "4"},
      {"a coordinate that cannot be read ends the points",
       crlf_lines({" P4", "{ 4 4 4 D }", " P6", "{ 1E999 2 3 X }", " P1", "{ 1 1 1 A }"}), "",
       crlf_lines({"4,4,4,4,D"}), "1", "4", "4"},
      {"a finished object without { ends the listing",
       crlf_lines({" P4", "{ 4 4 4 D }", " P6 }", " P1", "{ 1 1 1 A }", "END"}), "",
       crlf_lines({"4,4,4,4,D"}), "1", "4", "4"},
      {"no P objects: an empty file, 9999 and 0", crlf_lines({" Q1", "{ 1 1 1 A }", "END"}), "", "",
       "0", "9999", "0"},
      {"every number is sorted and kept, 0, negative and fractions too",
       crlf_lines({" P9999", "{ 9 9 9 A }", " P0", "{ 0 0 0 B }", " P-5", "{ 5 5 5 C }", " P1.5",
                   "{ 1 1 1 D }", " P12345", "{ 12 12 12 E }", "END"}),
       "",
       crlf_lines({"-5,5,5,5,C", "0,0,0,0,B", "1.5,1,1,1,D", "9999,9,9,9,A", "12345,12,12,12,E"}),
       "5", "-5", "12345"},
      {"every digit after the P: P12345 is not a second 1234",
       crlf_lines({" P1234", "{ 1 1 1 A }", " P12345", "{ 2 2 2 B }", " P0012X", "{ 3 3 3 C }",
                   " P00123", "{ 4 4 4 D }", "END"}),
       "", crlf_lines({"12,3,3,3,C", "123,4,4,4,D", "1234,1,1,1,A", "12345,2,2,2,B"}), "4", "12",
       "12345"},
      {"a name ends two characters before {: P0012 is 12, P7{ loses its 7",
       crlf_lines({"P0012 { 12 12 12 A }", "P7{ 7 7 7 B }", "END"}), "",
       crlf_lines({"0,7,7,7,B", "12,12,12,12,A"}), "2", "0", "12"},
      {"coordinates are written back as the system writes doubles",
       crlf_lines(
           {" P1", "{ 05000.100 -0.25 1.5D3 CP }", " P2", "{ 1.23456789012345678 1e20 0 X }"}),
       "", crlf_lines({"1,5000.1,-.25,1500,CP", "2,1.234567890123457,1D+20,0,X"}), "2", "1", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Keys and screen belong to the program, so a new one keeps the report of the case before out
    // of the searches below.
    headless_program run_of_case;
    write_file("JOB.H48", header + c.objects);
    // "y": the JOB.pts of the case before is replaced.
    run_of_case.type(std::string("JOB.H48{Enter}") + c.beginning + "{Enter}yx");
    EXPECT_EQ(hp48_to_pts(run_of_case.state), dialog::next_step::main_menu);
    EXPECT_EQ(read_file("JOB.pts"), c.pts);
    std::string screen = run_of_case.screen();
    // The line break and four blanks tie the count to the start of its row, so that "2 points." is
    // not found within "12 points.".
    EXPECT_NE(screen.find(std::string("\n    ") + c.points + " points."), std::string::npos);
    // A number that is not negative is shown with a blank where the minus sign would stand: "=  1"
    // but "= -5". The line break after it in the searches keeps 1 from matching 10.
    auto number_text = [](const char* n) { return std::string(n[0] == '-' ? "" : " ") + n; };
    EXPECT_NE(screen.find("    Smallest point no. = " + number_text(c.smallest) + "\n"),
              std::string::npos);
    EXPECT_NE(screen.find("    Largest point no. = " + number_text(c.largest) + "\n"),
              std::string::npos);
    EXPECT_FALSE(file_exists("ordersrc2"));
  }
}

// The points' order comes from sorting, not from searching a range: with
// renumbering from 9990 every number at and above 10000 stays, once.
TEST_F(Hp48ToPts, RenumberingPastTenThousandKeepsEveryPoint) {
  // The listing runs from P15 down to P1 and is renumbered in that order: P15 becomes 9990 and P1
  // becomes 10004. Line i of the result therefore carries the description D(15 - i).
  std::string listing = header;
  for (int i = 15; i >= 1; --i)
    listing += crlf_lines({" P" + std::to_string(i), "{ 1 2 3 D" + std::to_string(i) + " }"});
  EXPECT_EQ(run(listing, "JOB.H48{Enter}9990{Enter}x"), dialog::next_step::main_menu);
  std::string expected;
  for (int i = 0; i < 15; ++i)
    expected += crlf_lines({std::to_string(9990 + i) + ",1,2,3,D" + std::to_string(15 - i)});
  EXPECT_EQ(read_file("JOB.pts"), expected);
  expect_rows(
      p, 14,
      {"    15 points.", "", "    Smallest point no. =  9990", "    Largest point no. =  10004"});
}

TEST_F(Hp48ToPts, AFullListingInDescendingOrderComesOutAscending) {
  std::string listing = header;
  for (int i = 9999; i >= 1; --i)
    listing += crlf_lines({" P" + std::to_string(i), "{ " + std::to_string(i) + " 2 3 X }"});
  EXPECT_EQ(run(listing + "END\r\n", "JOB.H48{Enter}{Enter}x"), dialog::next_step::main_menu);
  std::string expected;
  for (int i = 1; i <= 9999; ++i)
    expected += std::to_string(i) + "," + std::to_string(i) + ",2,3,X\r\n";
  EXPECT_EQ(read_file("JOB.pts"), expected);
  // The report stands in the same rows as for three points, because the written lines scroll away
  // above it.
  EXPECT_EQ(p.row(14), "    9999 points.");
  EXPECT_EQ(p.row(17), "    Largest point no. =  9999");
}

// A missing listing makes no file; one of fewer than two lines leaves the
// work file behind with what was read.
TEST_F(Hp48ToPts, ListingsThatCannotBeReadTakeTheFileRoute) {
  struct {
    exchange_case run;
    // The test below is on the pointer, so "" still asks for a work file, an empty one.
    const char* left_behind;  // in ordersrc2; nullptr: none made
  } cases[] = {
      {{"a missing listing", nullptr, nullptr, " does not exist."}, nullptr},
      {{"the header's first line alone", "%%HP: T(1)A(D)F(.);\r\n", nullptr,
        " ends too soon at line 2."},
       "%%HP: T(1)A(D)F(.);\r\n"},
      {{"an empty listing", "", nullptr, " is empty."}, ""},
  };
  for (const auto& c : cases) {
    // A case may leave its work file behind, which would spoil the check that the next one made
    // none. Removing a file that is not there is no error.
    std::filesystem::remove("ordersrc2");
    check_exchange_case(hp48_to_pts, "short.h48", "{Enter}", "short.pts", c.run);
    if (c.left_behind) {
      EXPECT_EQ(read_file("ordersrc2"), c.left_behind) << c.run.what;
    } else {
      EXPECT_FALSE(file_exists("ordersrc2")) << c.run.what;
    }
  }
}

TEST_F(Hp48ToPts, WorkFilesOfTheSameNamesAreGoneButNeverTheListing) {
  for (const char* work : {"ordersrc2", "index.num", "JOB.non"}) write_file(work, "old\r\n");
  EXPECT_EQ(run(job_listing, "job.h48{Enter}{Enter}x"), dialog::next_step::main_menu);
  for (const char* work : {"ordersrc2", "index.num", "JOB.non"}) EXPECT_FALSE(file_exists(work));
  // The name is matched as DOS did; the output takes the case typed.
  EXPECT_EQ(read_file("job.pts").substr(0, 22), "1,5001,4001,101.5,IP\r\n");

  // Here the listing itself bears the name of a work file, and it has to come through the clearing
  // up unchanged.
  headless_program again("index.num{Enter}{Enter}x");
  write_file("index.num", job_listing);
  EXPECT_EQ(hp48_to_pts(again.state), dialog::next_step::main_menu);
  EXPECT_EQ(read_file("index.num"), job_listing);
  // Both outputs come from the same listing, so they have to be of equal length.
  EXPECT_EQ(read_file("index.pts").size(), read_file("job.pts").size());
}

TEST_F(Hp48ToPts, AnOutputThatCannotBeWrittenTakesTheFileRoute) {
  // A folder in the output's place lets the listing be read and the work file be made before the
  // failure, so the last check shows that the work file is removed again.
  std::filesystem::create_directory("JOB.pts");
  EXPECT_EQ(run(job_listing, "JOB.H48{Enter}{Enter}x"), dialog::next_step::main_menu);
  expect_file_route(p, "JOB.pts is a folder.");
  EXPECT_FALSE(file_exists("ordersrc2"));
}

TEST_F(Hp48ToPts, ALongNameWithoutADotGivesEightCharactersAndPts) {
  write_file("longfilename", job_listing);
  p.type("longfilename{Enter}{Enter}x");
  EXPECT_EQ(hp48_to_pts(p.state), dialog::next_step::main_menu);
  // The report gives the listing's name as typed and the output's name as shortened.
  EXPECT_EQ(p.row(12), "    Done translating longfilename to longfile.pts");
  EXPECT_TRUE(file_exists("longfile.pts"));
}

}  // namespace
}  // namespace quorvel::hp48
