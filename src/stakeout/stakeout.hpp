#pragma once
// Radial stakeout from a PTS file: an occupied point, a backsight and any
// number of foresights, each shown with its angle right and direction and
// appended to a report file. Main menu keys "s" and "o".

#include "dialog/program_state.hpp"

namespace quorvel::stakeout {

dialog::next_step stakeout(dialog::program_state&);

}  // namespace quorvel::stakeout
