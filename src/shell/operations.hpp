#pragma once
// The operations of the main menu's keys.

#include "shell/program_state.hpp"

namespace quorvel::shell {

using operation = next_step (*)(program_state&);

// The operation of a menu key (already in lower case); nullptr for a key that
// starts nothing.
operation operation_for_key(char key);

}  // namespace quorvel::shell
