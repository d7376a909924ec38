// Leaving a dialog from deep inside it, and starting one again after a
// failure.

#include <gtest/gtest.h>

#include "core/leave.hpp"
#include "core/restart.hpp"
#include "shell/main_menu.hpp"
#include "support/headless_program.hpp"
#include "textio/files.hpp"
#include "textio/print.hpp"

namespace quorvel::core {
namespace {

using namespace quorvel::testing;

class Leave : public in_temp_dir {};

// Three files open, then a leave from two calls down.
void deep_inside(program_state& state, next_step step) {
  // a.txt is opened for output first so that it exists when it is opened for input as number 3; a
  // missing input file is an error that would come before the leave.
  textio::open_file(state, "a.txt", 1, textio::file_mode::output);
  textio::open_file(state, "b.txt", 2, textio::file_mode::append);
  textio::open_file(state, "a.txt", 3, textio::file_mode::input);
  // leave throws, so nothing here closes the three files; the test expects that to be done by the
  // time run_guarded returns.
  [&] { [&] { leave(step); }(); }();
}

TEST_F(Leave, AStepLeftFromDeepInsideClosesEveryFileAndGivesItsStep) {
  for (next_step step : {next_step::main_menu, next_step::plot_current_file, next_step::quit}) {
    headless_program p;
    // A static can be read in the lambda without a capture. There is one for all passes of the
    // loop, so it is assigned each time; an initialiser would keep the first step, main_menu.
    static next_step wanted;
    wanted = step;
    EXPECT_EQ(shell::run_guarded(p.state, [](shell::session& s) {
                deep_inside(s, wanted);
                return next_step::main_menu;
              }),
              step);
    EXPECT_TRUE(p.state.files.open.empty());
  }
}

TEST_F(Leave, EndingTheProgramKeepsItsWordsAndStatus) {
  headless_program p;
  p.state.exit_status = 3;
  EXPECT_EQ(shell::run_guarded(p.state, [](shell::session& s) -> next_step {
              textio::open_file(s, "a.txt", 1, textio::file_mode::output);
              end_program(s, "Not a GIF87a file.");
            }),
            next_step::quit);
  EXPECT_EQ(p.state.exit_status, 0);
  EXPECT_EQ(p.state.farewell, "Not a GIF87a file.");
  EXPECT_TRUE(p.state.files.open.empty());
}

TEST_F(Leave, AnUnroutedErrorIsSaidAndTheMenuFollows) {
  // The one key answers the "Press any key" line; keys_left of 0 at the end shows that it was
  // taken.
  headless_program p("k");
  EXPECT_EQ(shell::run_guarded(p.state, [](shell::session& s) -> next_step {
              textio::open_file(s, "missing.txt", 1, textio::file_mode::input);
              return next_step::quit;
            }),
            next_step::main_menu);
  EXPECT_NE(p.screen().find("File not found  (Press any key)"), std::string::npos);
  EXPECT_EQ(p.backend.keys_left(), 0u);
}

TEST_F(Leave, AFailureStartsTheDialogAgainWithItsFilesClosed) {
  headless_program p;
  int attempts = 0, failures = 0;
  next_step step = restart_after_failure(
      p.state,
      [&] {
        ++attempts;
        textio::open_file(p.state, "out.txt", 2, textio::file_mode::output);
        // Attempts 1 and 2 fail here and the third gets through, which gives 3 attempts and 2
        // failures. A failing attempt leaves out.txt open, and the handler checks that it is
        // closed before the handler is called.
        if (attempts < 3) textio::open_file(p.state, "missing.txt", 1, textio::file_mode::input);
        return next_step::plot_current_file;
      },
      [&](const textio::basic_error& e) {
        EXPECT_EQ(e.kind(), textio::error_kind::file_not_found);
        EXPECT_TRUE(p.state.files.open.empty());
        ++failures;
      });
  EXPECT_EQ(step, next_step::plot_current_file);
  EXPECT_EQ(attempts, 3);
  EXPECT_EQ(failures, 2);
}

TEST_F(Leave, ALeaveIsNotAFailureToStartAgainFrom) {
  headless_program p;
  int failures = 0;
  // The route_exit that leave throws has to pass through to the caller; taken for a failure, it
  // would start this dialog over without end.
  EXPECT_THROW(restart_after_failure(
                   p.state, []() -> next_step { leave(next_step::main_menu); },
                   [&](const textio::basic_error&) { ++failures; }),
               route_exit);
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace quorvel::core
