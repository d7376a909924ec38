/*
 * Drives the menu with scripted keys on a headless screen and checks the cells drawn, the step
 * returned and the keys left over. A script goes in through the constructor or type();
 * enter_main_menu draws the bar and resets the session's file names, then main_menu_key_loop reads
 * the keys and either returns a step or runs an operation. The menu tests keep that order, entry
 * before loop, while run_program goes from the title to the menu by itself. A script that runs dry
 * throws platform::keys_exhausted, which some tests use to stop at a prompt and read the screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dialog/routes.hpp"
#include "shell/main_menu.hpp"
#include "shell/operation_table.hpp"
#include "support/headless_program.hpp"
#include "support/screen_checks.hpp"
#include "textio/print.hpp"

namespace quorvel::shell {
namespace {

using namespace quorvel::testing;

const char* const banner =
    "::::::::::::::::::::::::::::::::::: Quorvel ::::::::::::::::::::::::::::::::::::";

class MainMenu : public in_temp_dir {
 protected:
  // Members are initialised in the order they are declared, so p must stay above the reference
  // that binds to its state.
  headless_program p;
  session& state = p.state;
};

TEST_F(MainMenu, EntryDrawsTheBannerAndTheMenuBar) {
  // Names other than the default go in first, so that finding default0 afterwards proves the entry
  // reset them.
  state.current_pts_name = "job.pts";
  state.crd_source_name = "job.crd";
  enter_main_menu(state);
  EXPECT_EQ(state.current_pts_name, "default0");
  EXPECT_EQ(state.crd_source_name, "default0");
  EXPECT_EQ(state.pi, 4 * std::atan(1.0));
  EXPECT_EQ(p.row(1), banner);
  EXPECT_EQ(p.row(2),
            "SD[R]>Pts[C]rd>PtsC[I]N>Pts[D]XF>PtsHP>P[t]sPts>[H]P[P]ts>DXFPts>CI[N] V  S  ? Q");
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(p.at(1, c).fg, 11) << c;
  EXPECT_EQ(p.at(1, 1).bg, 0);
  // Item colours alternate; " ? " ends on column 79, which " Q" takes over.
  struct {
    // SD[R]>Pts fills columns 1 to 9, so both ends show 7 on 8; [C]rd>Pts starts at column 10 with
    // the pair swapped.
    int column, fg, bg;
  } spots[] = {{1, 7, 8},  {9, 7, 8},  {10, 8, 7}, {19, 7, 8}, {28, 8, 7},
               {37, 7, 8}, {45, 8, 7}, {53, 7, 8}, {62, 8, 7}, {71, 7, 8},
               {74, 8, 7}, {77, 7, 8}, {78, 7, 8}, {79, 8, 7}, {80, 8, 7}};
  for (const auto& s : spots) {
    SCOPED_TRACE(s.column);
    EXPECT_EQ(p.at(2, s.column).fg, s.fg);
    EXPECT_EQ(p.at(2, s.column).bg, s.bg);
  }
  for (int r = 3; r <= 25; ++r) EXPECT_EQ(p.at(r, 40).bg, 3);
  // Printing resumes just under the bar in 8 on 7, the pair of the last item, although the rows
  // below were painted with background 3.
  const auto& text = state.machine.screen.text;
  EXPECT_EQ(text.row, 3);
  EXPECT_EQ(text.column, 1);
  EXPECT_EQ(text.fg, 8);
  EXPECT_EQ(text.bg, 7);
}

TEST_F(MainMenu, HelpShowsLinesTwoToTwentyFourAndAnyKeyComesBack) {
  enter_main_menu(state);
  // The second key is a menu letter on purpose: if the loop passed it on, the radial prompt would
  // find no key and throw keys_exhausted instead of main_menu coming back.
  p.type("?s");
  EXPECT_EQ(main_menu_key_loop(state), dialog::next_step::main_menu);
  // Twenty-four lines printed on 25 rows: the first scrolled away.
  expect_rows(p, 1,
              {" 'HP' refers to HP48 directory files containing named list",
               " objects { n e z d }. The variable name serves as the point number.",
               " Used with ZEPH4 application for the 48, included with this program.",
               "",
               "  One feature of the SDR and Tamberlyn .crd conversion",
               " routines is a point creation function which is activated by a character",
               " string appended to the point description. Appending &.5 to the description",
               " 'CURB' would produce a new point with the same horizontal coordinates, an",
               " elevation .5' higher than the original point, and a description of 'TCURB'",
               " (for top). A negative value would produce 'BCURB'(for bottom). The elevation",
               " of course would be .5' lower.",
               "",
               "[S]DR>Pts - Sokkia SDR33 OBS or POS to .pts",
               "[C]rd>Pts - Tamberlyn Kardo .crd to .pts",
               "[D]XF>Pts - AutoCad produced DXF to .pts",
               "[P]ts>DXF - .Pts to DXF. Interactive, with user modifiable Layers.Dat",
               "[V]iew - Screen plot of .pts file",
               "[I]nHP - HP48 dir to .pts",
               "[O]utHP - .Pts to HP48 dir",
               "[R]adSo - Radial SO using .pts as source.",
               "[U]til - Just a rect to pol function now. User could add more to source.",
               "[H]elp - View this screen",
               "   Hitting [Enter] at any file prompt escapes to Main.        (Any key to quit)",
               "",
               ""});
  EXPECT_EQ(p.at(10, 40).fg, 8);
  EXPECT_EQ(p.at(10, 40).bg, 7);
  // The key that ended the help did not start its operation.
  EXPECT_EQ(p.backend.keys_left(), 0u);
}

TEST_F(MainMenu, KeysWithoutAnOperationAreIgnoredAndQuitEitherCase) {
  // The first script puts two special keys, an unused letter and a two-byte UTF-8 character before
  // Q; no keys left means each was read and dropped. The screen is already cleared to 7 on 0 when
  // quit is returned.
  for (const char* keys : {"{F1}{Up}x\xC3\xA9Q", "q"}) {
    SCOPED_TRACE(keys);
    headless_program run(keys);
    enter_main_menu(run.state);
    EXPECT_EQ(main_menu_key_loop(run.state), dialog::next_step::quit);
    EXPECT_EQ(run.backend.keys_left(), 0u);
    EXPECT_EQ(run.row(1), "");
    EXPECT_EQ(run.at(1, 1).bg, 0);
    EXPECT_EQ(run.at(1, 1).fg, 7);
  }
}

// Each script holds the menu letter alone, so the operation throws at its first prompt and leaves
// that prompt on the screen to be searched.
TEST_F(MainMenu, MenuLettersActInBothCases) {
  struct {
    const char* keys;
    const char* shows;
  } cases[] = {
      {"s", "Enter the name of your .pts file,"},
      {"S", "Enter the name of your .pts file,"},
      {"o", "Enter the name of your .pts file,"},
      {"O", "Enter the name of your .pts file,"},
      {"u", "Lat?"},
      {"U", "Lat?"},
      {"t", "Input file needs to be an HP48 directory"},
      {"T", "Input file needs to be an HP48 directory"},
      {"h", "Input file needs to be formatted as P,N,E,Z,D"},
      {"H", "Input file needs to be formatted as P,N,E,Z,D"},
      {"n", "Output will be formatted as a CDOT *.CIN ascii"},
      {"N", "Output will be formatted as a CDOT *.CIN ascii"},
      {"i", "Input file needs to be a CDOT *.CIN ascii"},
      {"I", "Input file needs to be a CDOT *.CIN ascii"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    headless_program run(c.keys);
    enter_main_menu(run.state);
    // The operation starts and waits for its first answer.
    EXPECT_THROW(main_menu_key_loop(run.state), platform::keys_exhausted);
    EXPECT_NE(run.screen().find(c.shows), std::string::npos) << run.screen();
  }
}

TEST_F(MainMenu, TheKeyThatEndsTheTitleIsNotPassedOn) {
  // The first q ends the title and Q quits the menu. With a single q the title uses it up, so the
  // menu is drawn and then runs out of keys rather than quitting.
  headless_program run("qQ");
  EXPECT_EQ(run_program(run.state), 0);
  EXPECT_EQ(run.backend.keys_left(), 0u);
  headless_program once("q");
  EXPECT_THROW(run_program(once.state), platform::keys_exhausted);
  EXPECT_EQ(once.row(1), banner);
  // The picture was shown and no file was made for it.
  EXPECT_TRUE(std::filesystem::is_empty(dir()));
}

TEST_F(MainMenu, TheCommonFileErrorRoute) {
  p.type("k");
  // These colours are set by the caller; background 3 in the bottom right cell shows that the
  // error route paints with them.
  textio::set_colours(state, 0, 3);
  EXPECT_EQ(dialog::report_missing_file(state, "nosuch.pts"), dialog::next_step::main_menu);
  EXPECT_EQ(p.row(5), std::string(24, ' ') + "nosuch.pts does not exist.");
  EXPECT_EQ(p.row(7), std::string(30, ' ') + "Press any key");
  EXPECT_EQ(p.at(25, 80).bg, 3);
  EXPECT_EQ(p.backend.keys_left(), 0u);
}

// No keys are queued, so a wait for one would throw: this route clears and returns at once.
TEST_F(MainMenu, BackToMainMenuClearsInGreyOnDarkGrey) {
  EXPECT_EQ(dialog::back_to_main_menu(state), dialog::next_step::main_menu);
  EXPECT_EQ(p.at(12, 12).fg, 7);
  EXPECT_EQ(p.at(12, 12).bg, 8);
}

}  // namespace
}  // namespace quorvel::shell
