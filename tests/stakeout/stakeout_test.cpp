#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "shell/main_menu.hpp"
#include "shell/operation_table.hpp"
#include "stakeout/rect_to_polar.hpp"
#include "stakeout/stakeout.hpp"
#include "support/headless_program.hpp"
#include "support/screen_checks.hpp"

namespace quorvel::stakeout {
namespace {

using namespace quorvel::testing;

// The same 62 character rule appears on the screen and in the save file; a screen copy is headed
// by 62 dashes instead.
const std::string tildes(62, '~');
const std::string crlf = "\r\n";

// Point 5 twice (the later one counts), point 6 with northing 0 (never
// found), point 12 written 12.0 with a northing of more than seven digits.
constexpr std::string_view job_pts =
    "1,5000,5000,100,STA\r\n"
    "2,5100,5000,100,BS\r\n"
    "3,5000,5100,100,FS\r\n"
    "4,4900,4900,99,IRON\r\n"
    "5,1000,1000,0,OLD\r\n"
    "5,5000,4900,0,NEW\r\n"
    "6,0,5000,0,ZERO\r\n"
    "12.0,5000.123456789,5100,0,DEC\r\n";

// The header as it stands on disk. The title ends in a space, which the screen rows do not show,
// and the date and time are compared too, so these tests need a program clock that stands at that
// moment.
std::string header_lines(std::string_view pts, std::string_view save) {
  return tildes + crlf + "Q u o r v e l    R a d i a l    S t a k e o u t " + crlf + crlf +
         "Source File: " + std::string(pts) + " 03-07-1998 14:05:09" + crlf +
         "Stakeout File: " + std::string(save) + crlf + tildes + crlf;
}

// The screen without its trailing empty rows.
std::string shown(const headless_program& p) {
  // Blank rows below the cursor would otherwise hide the last prompt from the comparisons of how a
  // screen ends.
  std::string s = p.screen();
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// A text shorter than n comes back whole. Without that case, 5 - 8 would wrap round to a huge
// unsigned position and substr would throw.
std::string tail_of(const std::string& text, std::size_t n) {
  return text.size() < n ? text : text.substr(text.size() - n);
}

// The dialog entered from the main menu, which computes PI and leaves the
// cursor below its bar.
class Stakeout : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    write_file("job.pts", job_pts);
    shell::enter_main_menu(p.state);
  }
  // Runs the dialog until the key script runs out.
  void run_until_keys_run_out(std::string_view keys) {
    p.type(keys);
    EXPECT_THROW(stakeout(p.state), platform::keys_exhausted);
  }
  // In a fresh program from the main menu, job.pts and RSO.sav answered,
  // then the keys: whether the screen ends with the text when they run out.
  static void expect_screen_to_end_with(std::string_view keys, const std::string& ends_with) {
    SCOPED_TRACE(keys);
    headless_program q;
    shell::enter_main_menu(q.state);
    q.type("job.pts{Enter}{Enter}" + std::string(keys));
    EXPECT_THROW(stakeout(q.state), platform::keys_exhausted);
    EXPECT_EQ(tail_of(shown(q), ends_with.size()), ends_with);
  }
  headless_program p;
};

TEST_F(Stakeout, ReportIsAppendedBlockByBlock) {
  run_until_keys_run_out("job.pts{Enter}{Enter}1{Enter}2{Enter}3{Enter}4A{Enter}12{Enter}");
  // The last block is on disk while the next foresight is asked for.
  EXPECT_EQ(read_file("RSO.sav"),
            header_lines("job.pts", "RSO.sav") + tildes + crlf + "Transit @ 1:  N= 5000  E= 5000 " +
                crlf + "Backsight 2:  N= 5100  E= 5000 " + crlf + "Az:  360   N 0 E   Dist:  100" +
                crlf + tildes + crlf +
                // 90 - 360 is below 0: 360 is added.
                crlf + "Foresight 3:  N= 5000  E= 5100 " + crlf + "ARt:  90" + crlf +
                "Az:  90   N 90 E   Dist:  100" + crlf +
                // "4A" is searched as 4 and reported as typed.
                crlf + "Foresight 4A:  N= 4900  E= 4900 " + crlf + "ARt:  225" + crlf +
                "Az:  225   S 45 W   Dist:  141.4214" + crlf +
                // 12 finds 12.0; the northing keeps its double digits. The
                // azimuth is 89.929264 degrees = 89 55' 45.35".
                crlf + "Foresight 12:  N= 5000.123456789  E= 5100 " + crlf + "ARt:  89.5545" +
                crlf + "Az:  89.5545   N 89.5545 E   Dist:  100.0001" + crlf);
  EXPECT_EQ(p.state.current_pts_name, "job.pts");
  EXPECT_EQ(p.state.backsight_azimuth, 360.0);
}

TEST_F(Stakeout, DialogOnTheScreen) {
  run_until_keys_run_out("job.pts{Enter}{Enter}1{Enter}2{Enter}3{Enter}");
  EXPECT_TRUE(p.state.disk.open_files().empty());
  expect_rows(
      p, 1,
      {tildes, "Q u o r v e l    R a d i a l    S t a k e o u t", "",
       "Source File: job.pts 03-07-1998 14:05:09", "Stakeout File: RSO.sav", tildes, tildes});
  expect_colours(p, {{8, 2, 0, 3}});
  EXPECT_EQ(p.at(1, 1).bg, 3);
  EXPECT_EQ(p.at(23, 1).bg, 3);
  const std::string from_row_8 = shown(p).substr(shown(p).find("\n Occupied") + 1);
  EXPECT_EQ(from_row_8,
            " Occupied point number? 1\n"
            "Backsight point number? 2\n" +
                tildes +
                "\n"
                "Transit @ 1:  N= 5000  E= 5000\n"
                "Backsight 2:  N= 5100  E= 5000\n"
                "Az:  360   N 0 E   Dist:  100\n" +
                tildes +
                "\n\n"
                "Foresight point number? 3\n\n"
                "Foresight 3:  N= 5000  E= 5100\n"
                "ARt:  90\n"
                "Az:  90   N 90 E   Dist:  100\n\n"
                "Foresight point number?");
}

TEST_F(Stakeout, FirstPromptsBelowTheMenuBar) {
  run_until_keys_run_out("job.pts{Enter}");
  EXPECT_EQ(p.row(2).substr(0, 9), "SD[R]>Pts");  // not cleared
  expect_rows(p, 3,
              {"Enter the name of your .pts file,", "(include the extension): job.pts",
               "File job.pts found ---  8  records", "", "Save work to file - enter a filename",
               "(extension optional):"});
  expect_colours(p, {{3, 1, 0, 3}});
}

TEST_F(Stakeout, MissingPtsFileIsReportedAndAskedAgain) {
  p.type("nope.pts{Enter}NoPe.PTS{Enter}{Enter}");
  EXPECT_EQ(stakeout(p.state), dialog::next_step::main_menu);
  EXPECT_EQ(p.backend.keys_left(), 0u);
  expect_rows(p, 3,
              {"Enter the name of your .pts file,", "(include the extension): nope.pts",
               "nope.pts doesn't exist.", "Enter the name of your .pts file,",
               "(include the extension): NoPe.PTS", "NoPe.PTS doesn't exist.",
               "Enter the name of your .pts file,"});
  EXPECT_FALSE(file_exists("RSO.sav"));
}

TEST_F(Stakeout, EmptyPtsFileHasNoPoints) {
  write_file("empty.pts", "");
  run_until_keys_run_out("empty.pts{Enter}{Enter}1{Enter}2{Enter}");
  EXPECT_EQ(tail_of(shown(p), 100), tail_of("Backsight point number? 2\n 1  not in file.\n" +
                                                tildes + "\n Occupied point number?",
                                            100));
  EXPECT_EQ(read_file("RSO.sav"), header_lines("empty.pts", "RSO.sav"));
}

TEST_F(Stakeout, EmptyPtsFileIsCountedAsNoRecords) {
  write_file("empty.pts", "");
  run_until_keys_run_out("empty.pts{Enter}");
  EXPECT_EQ(p.row(5), "File empty.pts found ---  0  records");
}

// Which save names are taken: the answers typed, the files already there,
// and the file that receives the header (empty when the name is refused and
// asked again).
TEST_F(Stakeout, SaveFileChoice) {
  struct {
    const char* answer;
    const char* existing_name;
    const char* existing;
    const char* taken;    // "" when refused
    const char* message;  // shown when refused
  } cases[] = {
      {"", "RSO.sav", "a\r\nb\r\nc\r\n", "RSO.sav", nullptr},    // always appended to
      {"", nullptr, nullptr, "RSO.sav", nullptr},                // made
      {"RSO.sav", "RSO.sav", "a\r\nb\r\n", "RSO.sav", nullptr},  // typed exactly
      {"rso.sav", "RSO.sav", "a\r\nb\r\n", "", "File rso.sav already exists!"},
      {"one.sav", "one.sav", "only line\r\n", "one.sav", nullptr},
      {"two.sav", "two.sav", "a\r\nb\r\n", "", "File two.sav already exists!"},
      {"new", nullptr, nullptr, "new", nullptr},  // no extension added
      {"folder", nullptr, nullptr, "", "folder is a folder."},
      {"nodir/x.sav", nullptr, nullptr, "",
       "nodir/x.sav cannot be created: the folder does not exist."},
      // Refused whole: the Ctrl-Z that an append would overwrite stays.
      {"z.sav", "z.sav", "a\r\nb\r\n\x1a", "", "File z.sav already exists!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::filesystem::path case_dir = std::filesystem::current_path() / "case";
    std::filesystem::remove_all(case_dir);
    std::filesystem::create_directory(case_dir);
    std::filesystem::current_path(case_dir);
    write_file("job.pts", job_pts);
    std::filesystem::create_directory("folder");
    if (c.existing_name) write_file(c.existing_name, c.existing);

    headless_program q;
    shell::enter_main_menu(q.state);
    q.type("job.pts{Enter}" + std::string(c.answer) + "{Enter}");
    EXPECT_THROW(stakeout(q.state), platform::keys_exhausted);
    if (*c.taken) {
      std::string before =
          c.existing_name && std::string(c.existing_name) == c.taken ? c.existing : "";
      EXPECT_EQ(read_file(c.taken), before + header_lines("job.pts", c.taken));
      EXPECT_EQ(q.row(1), tildes);  // cleared for the header
    } else {
      EXPECT_EQ(q.row(9), c.message);
      EXPECT_EQ(q.row(10), "Save work to file - enter a filename");
      if (c.existing_name) {
        EXPECT_EQ(read_file(c.existing_name), c.existing);
      }
    }
    std::filesystem::current_path(case_dir.parent_path());
  }
}

TEST_F(Stakeout, AfterARefusedSaveNameANewOneIsTaken) {
  write_file("two.sav", "a\r\nb\r\n");
  // A refusal repeats the save question alone; the PTS file stays chosen, as the header of
  // fresh.sav shows.
  run_until_keys_run_out("job.pts{Enter}two.sav{Enter}fresh.sav{Enter}");
  EXPECT_EQ(read_file("two.sav"), "a\r\nb\r\n");
  EXPECT_EQ(read_file("fresh.sav"), header_lines("job.pts", "fresh.sav"));
}

// Answers after the header, and how the screen ends.
TEST_F(Stakeout, PointsNotInTheFile) {
  const std::string ask_occupied = tildes + "\n Occupied point number?";
  struct {
    const char* keys;
    std::string ends_with;
  } cases[] = {
      {"7{Enter}2{Enter}", "Backsight point number? 2\n 7  not in file.\n" + ask_occupied},
      // A northing of 0 marks a point not found.
      {"6{Enter}2{Enter}", "Backsight point number? 2\n 6  not in file.\n" + ask_occupied},
      {"1{Enter}9{Enter}", "Backsight point number? 9\n 9  not in file.\nBacksight point number?"},
      {"1{Enter}2{Enter}99{Enter}",
       "Foresight point number? 99\n 99  not in file.\n\nForesight point number?"},
      // A new occupied point is looked up afresh.
      {"1{Enter}2{Enter}{Enter}{Enter}7{Enter}1{Enter}",
       "Backsight point number? 1\n 7  not in file.\n" + ask_occupied},
      // The later of two records with the same number.
      {"1{Enter}2{Enter}5{Enter}",
       "Foresight 5:  N= 5000  E= 4900\nARt:  270\nAz:  270   N 90 W   Dist:  100\n\n"
       "Foresight point number?"},
      {"1x{Enter}2{Enter}",
       "Transit @ 1x:  N= 5000  E= 5000\nBacksight 2:  N= 5100  E= 5000\n"
       "Az:  360   N 0 E   Dist:  100\n" +
           tildes + "\n\nForesight point number?"},
      // A typed number that cannot be held is said and asked again.
      {"1{Enter}2{Enter}12.5%{Enter}",
       "Foresight point number? 12.5%\nType mismatch\n\nForesight point number?"},
      {"1{Enter}1E99{Enter}", "Backsight point number? 1E99\nOverflow\nBacksight point number?"},
  };
  for (const auto& c : cases) expect_screen_to_end_with(c.keys, c.ends_with);
}

// The three end prompts: what each answer leads to. A typed "Z" without
// Enter shows where the prompt ends.
TEST_F(Stakeout, EndPrompts) {
  const std::string prompt =
      "[Enter] for new setup  [P][Enter] to print screen  [Q][Enter] to quit";
  struct {
    const char* keys;
    std::string ends_with;
  } cases[] = {
      {"{Enter}Z", " Occupied point number?\n" + prompt + "Z"},
      {"{Enter}x{Enter}Z", prompt + "x\n" + prompt + " Z"},
      // Prompt 2's Enter asks for the backsight of the same occupied point.
      {"1{Enter}{Enter}{Enter}2{Enter}",
       prompt + "\nBacksight point number? 2\n" + tildes +
           "\nTransit @ 1:  N= 5000  E= 5000\n"
           "Backsight 2:  N= 5100  E= 5000\nAz:  360   N 0 E   Dist:  100\n" +
           tildes + "\n\nForesight point number?"},
      {"1{Enter}{Enter}x{Enter}Z", prompt + " x\n" + prompt + " Z"},
      // Prompt 3: Enter is a new set-up, anything else the PTS question again.
      {"1{Enter}2{Enter}{Enter}{Enter}", prompt + "\n" + tildes + "\n Occupied point number?"},
      {"1{Enter}2{Enter}{Enter}x{Enter}",
       prompt + " x\nEnter the name of your .pts file,\n(include the extension):"},
      {"{Enter}x{Enter}x{Enter}x{Enter}",
       prompt + " x\nEnter the name of your .pts file,\n(include the extension):"},
  };
  for (const auto& c : cases) expect_screen_to_end_with(c.keys, c.ends_with);
}

TEST_F(Stakeout, LeavesForTheMainMenu) {
  for (const char* keys : {"{Enter}", "job.pts{Enter}{Enter}{Enter}q{Enter}",
                           "job.pts{Enter}{Enter}{Enter}x{Enter}Q{Enter}",
                           "job.pts{Enter}{Enter}1{Enter}2{Enter}{Enter}q{Enter}",
                           "job.pts{Enter}{Enter}{Enter}x{Enter}x{Enter}x{Enter}{Enter}"}) {
    SCOPED_TRACE(keys);
    headless_program q(keys);
    shell::enter_main_menu(q.state);
    EXPECT_EQ(stakeout(q.state), dialog::next_step::main_menu);
    EXPECT_EQ(q.backend.keys_left(), 0u);
    EXPECT_TRUE(q.state.disk.open_files().empty());
  }
}

TEST_F(Stakeout, PrintScreenAppendsPlainCopies) {
  const std::string prompt =
      "[Enter] for new setup  [P][Enter] to print screen  [Q][Enter] to quit";
  run_until_keys_run_out("job.pts{Enter}{Enter}{Enter}p{Enter}P{Enter}");
  std::string first = std::string(62, '-') + crlf;
  std::string rows[] = {tildes,
                        "Q u o r v e l    R a d i a l    S t a k e o u t",
                        "",
                        "Source File: job.pts 03-07-1998 14:05:09",
                        "Stakeout File: RSO.sav",
                        tildes,
                        tildes,
                        " Occupied point number?",
                        prompt + "p"};
  for (const std::string& r : rows) first += r + crlf;
  std::string second = first;
  for (int r = 10; r <= 25; ++r) first += crlf;
  second += "Screen copied to screen.prn" + crlf + prompt + " P" + crlf;
  for (int r = 12; r <= 25; ++r) second += crlf;
  EXPECT_EQ(read_file("screen.prn"), first + second);
  // The flow goes on as for any other answer: prompt 2, then prompt 3.
  expect_rows(p, 11, {prompt + " P", "Screen copied to screen.prn", prompt});
}

TEST(StakeoutKeys, MenuKeysStartTheOperations) {
  auto name_of = [](char key) {
    for (const shell::operation_entry& op : shell::operation_table())
      if (op.key == key) return std::string(op.name);
    return std::string();
  };
  EXPECT_EQ(name_of('s'), "radial stakeout");
  EXPECT_EQ(name_of('o'), "radial stakeout (o)");
  EXPECT_EQ(name_of('u'), "rectangular to polar");
}

class RectToPolar : public in_temp_dir {
 protected:
  // The same order as for the dialog: directory first, then the main menu, which also leaves the
  // cursor on row 3 for the first question.
  void SetUp() override {
    in_temp_dir::SetUp();
    shell::enter_main_menu(p.state);
  }
  headless_program p;
};

TEST_F(RectToPolar, ResultsStayAndEachContinueAsksAgain) {
  // Keys other than c and q are ignored at the choice.
  p.type("100{Enter}100{Enter}xC-100{Enter}-100{Enter}{F1}cabc{Enter}0{Enter}-50{Enter}Q");
  EXPECT_EQ(rect_to_polar_utility(p.state), dialog::next_step::main_menu);
  EXPECT_EQ(p.backend.keys_left(), 0u);
  EXPECT_EQ(shown(p).substr(std::string(p.row(1) + "\n" + p.row(2) + "\n").size()),
            "Lat? 100\n"
            "Dep? 100\n"
            "Az:  45   N 45 E   Dist:  141.4214\n"
            "[C]_Continue         [Q]_Quit\n"
            "Lat? -100\n"
            "Dep? -100\n"
            "Az:  225   S 45 W   Dist:  141.4214\n"
            "[C]_Continue         [Q]_Quit\n"
            "Lat? abc\n"
            "\n"
            "Redo from start\n"
            "Lat? 0\n"
            "Dep? -50\n"
            "Az:  270   N 90 W   Dist:  50\n"
            "[C]_Continue         [Q]_Quit");
  EXPECT_EQ(p.at(3, 1).fg, 0);
  EXPECT_EQ(p.at(3, 1).bg, 3);
}

TEST_F(RectToPolar, DistanceBeyondSingleIsSaid) {
  p.type("1E300{Enter}1{Enter}q");
  EXPECT_EQ(rect_to_polar_utility(p.state), dialog::next_step::main_menu);
  EXPECT_EQ(p.row(5), "Overflow");
  EXPECT_EQ(p.row(6), "[C]_Continue         [Q]_Quit");
}

}  // namespace
}  // namespace quorvel::stakeout
