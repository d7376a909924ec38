#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "hp48/hp48_to_pts.hpp"
#include "support/headless_program.hpp"

namespace quorvel::hp48 {
namespace {

using namespace quorvel::testing;

std::string crlf_lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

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
  next_step run(std::string_view listing, std::string_view answers) {
    write_file("JOB.H48", listing);
    p.type(answers);
    return convert_hp48_to_pts(p.state);
  }
  bool screen_has(std::string_view text) const {
    return p.screen().find(text) != std::string::npos;
  }

  headless_program p;
};

TEST_F(Hp48ToPts, SortsTheListingByPointNumberAndReports) {
  EXPECT_EQ(run(job_listing, "JOB.H48{Enter}{Enter}x"), next_step::main_menu);
  EXPECT_EQ(read_file("JOB.pts"), crlf_lines({
                                      "1,5001,4001,101.5,IP",
                                      "2,5002.125,4002,102,CLRD",
                                      "3,5003.5,4003.25,103,MH",
                                  }));
  for (const char* work : {"ordersrc2", "JOB.non", "index.num"}) EXPECT_FALSE(file_exists(work));
  EXPECT_EQ(p.backend.keys_left(), 0u);

  // The report fills the bottom rows, in foreground 0 on background 3.
  EXPECT_EQ(p.row(12), "    Done translating JOB.H48 to JOB.pts");
  EXPECT_EQ(p.row(13), "");
  EXPECT_EQ(p.row(14), "    3 points.");
  EXPECT_EQ(p.row(16), "    Smallest point no. =  1");
  EXPECT_EQ(p.row(17), "    Largest point no. =  3");
  for (int r = 18; r <= 22; ++r) EXPECT_EQ(p.row(r), "") << r;
  EXPECT_EQ(p.row(23), "                                 Hit any key ...");
  EXPECT_EQ(p.at(23, 34).fg, 0);
  EXPECT_EQ(p.at(23, 34).bg, 3);
  // Above it, scrolled up: the lines as written.
  EXPECT_EQ(p.row(8), "1,5001,4001,101.5,IP");
  EXPECT_EQ(p.row(10), "3,5003.5,4003.25,103,MH");
  EXPECT_EQ(p.row(7), "                             Reordering -  3");
  EXPECT_EQ(p.at(7, 30).fg, 6);
  EXPECT_EQ(p.at(7, 30).bg, 2);
}

TEST_F(Hp48ToPts, IntroductionInForeground11ThenThePromptIn0) {
  EXPECT_THROW(convert_hp48_to_pts(p.state), platform::keys_exhausted);
  EXPECT_EQ(p.row(1), "");
  EXPECT_EQ(p.row(2), "                   Input file needs to be an HP48 directory");
  EXPECT_EQ(p.row(5), "                        Ex:  P1 { 5000 5000 100 CLRD }");
  EXPECT_EQ(p.row(8), "                       with user specified point number.");
  EXPECT_EQ(p.row(9), "");
  EXPECT_EQ(p.row(10), "    Filename?");
  EXPECT_EQ(p.at(2, 20).fg, 11);
  EXPECT_EQ(p.at(2, 20).bg, 3);
  EXPECT_EQ(p.at(10, 5).fg, 0);
  EXPECT_EQ(p.at(10, 5).bg, 3);
}

TEST_F(Hp48ToPts, AnEmptyNameGoesBackToTheMainMenu) {
  EXPECT_EQ(run(job_listing, "{Enter}"), next_step::main_menu);
  EXPECT_EQ(p.state.machine.screen.text.fg, 7);
  EXPECT_EQ(p.state.machine.screen.text.bg, 8);
  EXPECT_EQ(p.row(2), "");
  EXPECT_FALSE(file_exists("ordersrc2"));
}

}  // namespace
}  // namespace quorvel::hp48
