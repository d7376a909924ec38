#pragma once
// The main menu's "u" key: latitude and departure typed in, the direction
// line shown, again and again until "q".

#include "core/program_state.hpp"

namespace quorvel::stakeout {

next_step rect_to_polar_utility(program_state&);

}  // namespace quorvel::stakeout
