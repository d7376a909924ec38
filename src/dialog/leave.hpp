#pragma once
// The one way out of a dialog from deep inside it: ending the command from
// inside a curve, ending the program on a failed check. The throw is caught
// only by the main loop, which closes every file and goes on with the step.
// It is not a std::exception, so no catch-all for real errors takes it.
//
//   leave(next_step::main_menu);             // the command is over
//   end_program(state, "Not a GIF87a file."); // the program is over

#include <string_view>

#include "dialog/program_state.hpp"

namespace quorvel::dialog {

struct route_exit {
  next_step step;
};

[[noreturn]] void leave(next_step step);
// Ends the program with status 0, leaving the message on the terminal.
[[noreturn]] void end_program(program_state&, std::string_view farewell = "");

}  // namespace quorvel::dialog
