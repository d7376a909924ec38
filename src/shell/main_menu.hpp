#pragma once
// The program's spine: start-up, the main menu, help and quit.

#include <functional>

#include "core/program_state.hpp"
#include "shell/operation_table.hpp"

namespace quorvel::shell {

// Start-up, then the main menu until the program ends; gives the exit status.
int run_program(session&);

// Runs one step to its end, wherever inside it the step is left: a
// core::leave gives its step, every file closed. An error that the step's
// own route did not take is said, and the main menu follows.
next_step run_guarded(session&, const std::function<next_step(session&)>& step);

void start_up(program_state&);
// The entry steps (files closed, names reset, PI, banner and menu bar).
void enter_main_menu(program_state&);
// Waits for a menu key and runs its operation; gives where to go next.
next_step main_menu_key_loop(session&);
next_step show_help(program_state&);
next_step quit_program(program_state&);

}  // namespace quorvel::shell
