#pragma once
// The main menu's "u" key: latitude and departure typed in, the direction
// line shown, again and again until "q".

#include "dialog/program_state.hpp"

namespace quorvel::stakeout {

dialog::next_step rect_to_polar_utility(dialog::program_state&);

}  // namespace quorvel::stakeout
