/*
 * Leaves a dialog by throwing route_exit; end_program first stores the status and farewell, which
 * outlive the unwinding.
 */
#include "dialog/leave.hpp"

namespace quorvel::dialog {

void leave(next_step step) { throw route_exit{step}; }

void end_program(program_state& state, std::string_view farewell) {
  state.exit_status = 0;
  state.farewell = std::string(farewell);
  throw route_exit{next_step::quit};
}

}  // namespace quorvel::dialog
