#pragma once
// The program's spine: start-up, the main menu, help and quit.

#include <functional>

#include "dialog/program_state.hpp"
#include "shell/operation_table.hpp"

namespace quorvel::shell {

// Start-up, then the main menu until the program ends; gives the exit status.
int run_program(session&);

// Runs one step to its end, wherever inside it the step is left: a
// dialog::leave gives its step, every file closed. An error that the step's
// own route did not take is said, and the main menu follows.
dialog::next_step run_guarded(session&, const std::function<dialog::next_step(session&)>& step);

void start_up(dialog::program_state&);
// The entry steps (files closed, names reset, PI, banner and menu bar).
void enter_main_menu(dialog::program_state&);
// Waits for a menu key and runs its operation; gives where to go next.
dialog::next_step main_menu_key_loop(session&);
dialog::next_step show_help(dialog::program_state&);
dialog::next_step quit_program(dialog::program_state&);

}  // namespace quorvel::shell
