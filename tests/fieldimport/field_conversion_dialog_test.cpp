/*
 * Drives the interactive conversion of an SDR33 file with typed keys and checks what it leaves
 * behind: the screen, the returned step and the files in the folder. Most tests go through
 * run_conversion_keys, which types the keys, runs the dialog and reads the output back; the
 * prompts are also checked by calling ask_conversion_files directly, with no conversion after it.
 * An output of one line is appended to and one of two lines is refused, so tests that convert
 * repeatedly remove it in between.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "field_conversion_run.hpp"
#include "fieldimport/crd_to_pts.hpp"
#include "fieldimport/field_conversion_dialog.hpp"
#include "fieldimport/sdr33_to_pts.hpp"
#include "support/screen_checks.hpp"

namespace quorvel::fieldimport {
namespace {

using namespace quorvel::testing;

// The fifth decimal makes the rounding visible: 5000.12345 comes out as 5000.1235, while 4000 and
// 100.5 are written without trailing zeros.
const std::string one_point = "08KI101 5000.12345 4000      100.5     CURB\r\n";

class Frame : public in_temp_dir {};

TEST_F(Frame, AsksForBothNamesBelowTheMenu) {
  write_file("job.sdr", one_point);
  // The second Enter is an empty output name. It ends the asking with false, although the source
  // was already accepted and stays in names.
  headless_program p("job.sdr{Enter}{Enter}");
  field_conversion_names names;
  EXPECT_FALSE(ask_conversion_files(p.state, sdr33_texts, {}, names));
  EXPECT_EQ(p.screen().substr(0, p.screen().find("\n\n")),
            "Enter the name of your .RAW file,\n"
            "(include the extension): job.sdr\n"
            "File job.sdr found.\n"
            "--------------------------------------------------------\n"
            "Now enter a name for the `.pts' file,\n"
            "(extension optional):");
  expect_colours(p, {{5, 1, 0, 3}});
  EXPECT_TRUE(file_exists("job.sdr"));
  EXPECT_EQ(names.source, "job.sdr");
}

// The "Translating" screen is in view while the conversion works: presented
// before the first point is written.
TEST_F(Frame, TheTranslatingScreenIsPresentedBeforeTheWork) {
  write_file("job.sdr", one_point);
  headless_program p;
  bool seen_before_the_work = false;
  // The flag is only ever set: one frame showing the Translating row while out.pts is still empty
  // is enough, and later frames cannot clear it.
  p.backend.on_present = [&](const platform::display& d) {
    if (platform::row_text(d.text, 4).starts_with(" Translating  job.sdr  to  out.pts") &&
        read_file("out.pts").empty())
      seen_before_the_work = true;
  };
  auto r = run_conversion_keys(sdr33_dialog, "job.sdr{Enter}out.pts{Enter}m", "out.pts", &p);
  EXPECT_EQ(r.output, "101, 5000.1235, 4000, 100.5,CURB\r\n");
  EXPECT_TRUE(seen_before_the_work);
}

// What the output held before, and what it holds after a conversion.
TEST_F(Frame, AnOutputOfNoneOrOneLineIsAppendedTo) {
  struct output_case {
    const char* what;
    const char* before;  // nullptr: no such file
    const char* after;
  };
  const char* point = "101, 5000.1235, 4000, 100.5,CURB\r\n";
  // The new line is joined to the old bytes as they stand: with no line end after P,N,E the point
  // follows directly, as P,N,E101.
  const output_case cases[] = {
      {"no file", nullptr, point},
      {"an empty file", "", point},
      {"one line", "P,N,E,Z,D\r\n", "P,N,E,Z,D\r\n101, 5000.1235, 4000, 100.5,CURB\r\n"},
      {"one line without its end", "P,N,E", "P,N,E101, 5000.1235, 4000, 100.5,CURB\r\n"},
  };
  for (const output_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round leaves a site file, so it must go before the nullptr case can stand for a missing
    // one.
    std::filesystem::remove("site");
    if (c.before != nullptr) write_file("site", c.before);
    write_file("job.sdr", one_point);
    auto r = run_conversion_keys(sdr33_dialog, "job.sdr{Enter}site{Enter}m", "site");
    EXPECT_EQ(r.step, dialog::next_step::main_menu);
    EXPECT_EQ(r.output, c.after);
  }
}

TEST_F(Frame, RefusedOutputsAreAskedForAgain) {
  write_file("job.sdr", one_point);
  write_file("two.pts", "1,2,3,4,A\r\n5,6,7,8,B\r\n");
  headless_program p;
  // two.pts holds two lines, JOB.SDR is the source in capitals and Test0 is the scratch file test0
  // in another case; each brings the prompt back until new.pts is accepted.
  auto r = run_conversion_keys(
      sdr33_dialog, "job.sdr{Enter}two.pts{Enter}JOB.SDR{Enter}Test0{Enter}new.pts{Enter}m",
      "new.pts", &p);
  EXPECT_EQ(r.output, "101, 5000.1235, 4000, 100.5,CURB\r\n");
  EXPECT_EQ(read_file("two.pts"), "1,2,3,4,A\r\n5,6,7,8,B\r\n");
  EXPECT_EQ(read_file("job.sdr"), one_point);
  EXPECT_EQ(p.state.current_pts_name, "new.pts");
  // The same refusals again, with an empty name at the end. As no conversion follows, the refusal
  // messages are still on the screen to be compared.
  headless_program asked("job.sdr{Enter}two.pts{Enter}JOB.SDR{Enter}Test0{Enter}{Enter}");
  field_conversion_names names;
  const std::string_view work[] = {"test0"};
  EXPECT_FALSE(ask_conversion_files(asked.state, sdr33_texts, work, names));
  expect_rows(asked, 5,
              {"Now enter a name for the `.pts' file,", "(extension optional): two.pts",
               "File two.pts already exists!", "Now enter a name for the `.pts' file,",
               "(extension optional): JOB.SDR", "File JOB.SDR is the source file!",
               "Now enter a name for the `.pts' file,", "(extension optional): Test0",
               "File Test0 is a work file of the translation!"});
  EXPECT_FALSE(file_exists("JOB.SDR.pts"));
}

TEST_F(Frame, AMissingSourceIsNamedAndAskedAgain) {
  headless_program p;
  // The last Enter is an empty source name, which returns to the main menu, so the output none is
  // never asked for.
  auto r = run_conversion_keys(sdr33_dialog, "nosuch{Enter}Other.Raw{Enter}{Enter}", "none", &p);
  EXPECT_EQ(r.step, dialog::next_step::main_menu);
  EXPECT_EQ(p.screen().substr(0, p.screen().find("\n\n")),
            "Enter the name of your .RAW file,\n"
            "(include the extension): nosuch\n"
            "nosuch doesn't exist.\n"
            "Enter the name of your .RAW file,\n"
            "(include the extension): Other.Raw\n"
            "Other.Raw doesn't exist.\n"
            "Enter the name of your .RAW file,\n"
            "(include the extension):");
}

// ".&5" asks for a cut of negative length after its point's line: the
// lines before the failure stay, and the converter starts again.
TEST_F(Frame, AFailureKeepsWhatWasWrittenAndStartsAgain) {
  // The failing record stands between two good ones: the point before it and its own point 7 reach
  // the output, the record after it is not converted.
  write_file("job.sdr",
             one_point + "09F11   7   10        90        0         .&5\r\n" + one_point);
  headless_program p;
  // No key answers a closing screen here: after the failure the last Enter meets the source prompt
  // again and leaves with an empty name.
  auto r = run_conversion_keys(sdr33_dialog, "job.sdr{Enter}out.pts{Enter}{Enter}", "out.pts", &p);
  EXPECT_EQ(r.step, dialog::next_step::main_menu);
  EXPECT_EQ(r.output, "101, 5000.1235, 4000, 100.5,CURB\r\n7, 10, 0, 0,.\r\n");
  EXPECT_TRUE(file_exists("test0"));
  EXPECT_EQ(read_file("test0"), "");  // emptied by the cut that failed
  EXPECT_TRUE(p.state.disk.open_files().empty());
  // The "Translating" screen, the route's message, the first prompt again.
  expect_rows(
      p, 1,
      {":::::::::::>>.. . .  .   W     o    R    k    i   N   g    . . ..<<:::::::::::::",
       ".                                                                              .", "",
       " Translating  job.sdr  to  out.pts", "",
       "                     This may take a couple of minutes....",
       "job.sdr has a field that cannot be cut at line 2.", "Enter the name of your .RAW file,"});
  expect_colours(p, {{1, 1, 8, 7}, {2, 1, 8, 8}, {4, 2, 0, 3}});
  // Row 7 is the failure message; row 10 lies below the repeated prompt in rows 8 and 9, where no
  // text stands.
  EXPECT_EQ(p.at(7, 1).fg, 0);
  EXPECT_EQ(p.at(10, 1).bg, 3);
}

// A failure that is no missing or short source says what happened to
// which file; the output keeps what it had.
TEST_F(Frame, AFullDiskIsSaidAsSuch) {
  write_file("job.sdr", one_point + one_point);
  // One line keeps this output acceptable and gives the failed run something that must survive.
  write_file("out.pts", "P,N,E,Z,D\r\n");
  headless_program p;
  p.inject_faults({1, ENOSPC, true});
  auto r = run_conversion_keys(sdr33_dialog, "job.sdr{Enter}out.pts{Enter}{Enter}", "out.pts", &p);
  EXPECT_EQ(r.step, dialog::next_step::main_menu);
  EXPECT_EQ(r.output, "P,N,E,Z,D\r\n");
  EXPECT_NE(p.screen().find(" cannot be written: disk full."), std::string::npos) << p.screen();
  EXPECT_EQ(p.screen().find("doesn't exist."), std::string::npos) << p.screen();
}

TEST_F(Frame, TheDoneScreenViewsGoesToTheMenuOrQuits) {
  struct key_case {
    const char* keys;
    dialog::next_step step;
  };
  // Letters count in either case, and Enter, x and F1 are passed over until M is pressed.
  const key_case cases[] = {
      {"v", dialog::next_step::plot_current_file},
      {"V", dialog::next_step::plot_current_file},
      {"{Enter}x{F1}M", dialog::next_step::main_menu},
      {"q", dialog::next_step::quit},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Without this the first two cases would leave two lines in out.pts, and the third would be
    // refused at the prompt.
    std::filesystem::remove("out.pts");
    write_file("job.sdr", one_point);
    headless_program p;
    auto r = run_conversion_keys(sdr33_dialog, std::string("job.sdr{Enter}out.pts{Enter}") + c.keys,
                                 "out.pts", &p);
    EXPECT_EQ(r.step, c.step);
    EXPECT_EQ(p.state.current_pts_name, "out.pts");
    if (c.step == dialog::next_step::quit) continue;
    expect_rows(p, 1,
                {"::::::::::::::::::::::::::::::::::::::>><<::::::::::::::::::::::::::::::::::::::",
                 "[V]iew  [M]ain Menu                                                    [Q]uit",
                 "", "   Done translating job.sdr to out.pts"});
    expect_colours(p, {{1, 1, 8, 7}, {2, 1, 15, 8}, {4, 4, 11, 3}});
    EXPECT_TRUE(p.state.disk.open_files().empty());
  }
}

// The scratch files stay with what the last cut or rounding left in them.
TEST_F(Frame, ScratchFilesStayInTheFolder) {
  // The note adds no point, but the cut of its code 13NM comes after the rounding of the point and
  // replaces it in test0.
  write_file("job.sdr", one_point + "13NM a note\r\n");
  run_conversion_keys(sdr33_dialog, "job.sdr{Enter}out.pts{Enter}m", "out.pts");
  EXPECT_EQ(read_file("test0"), "13NM\r\n");
  std::filesystem::remove("test0");
  write_file("job.sdr", one_point);
  std::filesystem::remove("out.pts");
  run_conversion_keys(sdr33_dialog, "job.sdr{Enter}out.pts{Enter}m", "out.pts");
  EXPECT_EQ(read_file("test0"), "     5000.1235     4000.0000      100.5000\r\n");  // rounded last
  EXPECT_FALSE(file_exists("dump0"));
  // A source that is the scratch file fails at its first cut, untouched.
  write_file("TEST0", one_point);
  std::filesystem::remove("test0");
  std::filesystem::remove("out.pts");
  headless_program p;
  run_conversion_keys(sdr33_dialog, "TEST0{Enter}out.pts{Enter}{Enter}", "out.pts", &p);
  EXPECT_EQ(p.row(7), "test0 is the same file as the source TEST0.");
  EXPECT_EQ(read_file("TEST0"), one_point);
}

}  // namespace
}  // namespace quorvel::fieldimport
