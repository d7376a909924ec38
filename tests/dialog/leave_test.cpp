// Leaving a dialog from deep inside it.

#include <gtest/gtest.h>

#include "dialog/leave.hpp"
#include "shell/main_menu.hpp"
#include "support/headless_program.hpp"
#include "textio/print.hpp"
#include "textio/text_files.hpp"

namespace quorvel::core {
namespace {

using namespace quorvel::testing;

class Leave : public in_temp_dir {};

// Three files open, then a leave from two calls down: their owners close
// them on the way out, the unfinished output given up.
void deep_inside(dialog::program_state& state, dialog::next_step step) {
  textio::output_file a = textio::create_output(state.disk, "a.txt");
  a.write("unfinished\r\n");
  textio::output_file b = textio::open_append(state.disk, "b.txt");
  // in.txt has to be there already, so the test writes it first; a failed open would throw an
  // error of its own and the leave would never be reached.
  textio::input_text in = textio::open_input(state.disk, "in.txt");
  // The throw from leave destroys in, b and a in that order as it unwinds. Neither a nor b is ever
  // finished, so neither name is expected on disk afterwards.
  [&] { [&] { leave(step); }(); }();
}

TEST_F(Leave, AStepLeftFromDeepInsideClosesEveryFileAndGivesItsStep) {
  write_file("in.txt", "x\r\n");
  for (dialog::next_step step : {dialog::next_step::main_menu, dialog::next_step::plot_current_file,
                                 dialog::next_step::quit}) {
    headless_program p;
    static dialog::next_step wanted;
    wanted = step;
    EXPECT_EQ(shell::run_guarded(p.state,
                                 [](shell::session& s) {
                                   deep_inside(s, wanted);
                                   // Not reached when leave works. If it were, the passes for
                                   // plot_current_file and quit would get the wrong step.
                                   return dialog::next_step::main_menu;
                                 }),
              step);
    EXPECT_TRUE(p.state.disk.open_files().empty());
    EXPECT_FALSE(file_exists("a.txt"));
    EXPECT_FALSE(file_exists("b.txt"));
  }
}

TEST_F(Leave, EndingTheProgramKeepsItsWordsAndStatus) {
  headless_program p;
  // Starts at 3 so that the 0 expected below has to be set on the way out.
  p.state.exit_status = 3;
  EXPECT_EQ(shell::run_guarded(p.state,
                               [](shell::session& s) -> dialog::next_step {
                                 textio::output_file a = textio::create_output(s.disk, "a.txt");
                                 // end_program does not return, so the lambda needs no return of
                                 // its own and a is given up unfinished.
                                 end_program(s, "Not a GIF87a file.");
                               }),
            dialog::next_step::quit);
  EXPECT_EQ(p.state.exit_status, 0);
  EXPECT_EQ(p.state.farewell, "Not a GIF87a file.");
  EXPECT_TRUE(p.state.disk.open_files().empty());
}

TEST_F(Leave, AnUnroutedErrorIsSaidAndTheMenuFollows) {
  headless_program p("k");
  EXPECT_EQ(shell::run_guarded(p.state,
                               [](shell::session& s) -> dialog::next_step {
                                 // The result is dropped because only the error matters: it skips
                                 // the quit below, and run_guarded turns it into a message and
                                 // main_menu.
                                 textio::open_input(s.disk, "missing.txt");
                                 return dialog::next_step::quit;
                               }),
            dialog::next_step::main_menu);
  EXPECT_NE(p.screen().find("missing.txt does not exist.  (Press any key)"), std::string::npos);
  EXPECT_EQ(p.backend.keys_left(), 0u);
}

}  // namespace
}  // namespace quorvel::core
