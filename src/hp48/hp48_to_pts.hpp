#pragma once
// Main menu key "t": an HP48 directory listing made into a PTS file, renumbered
// when asked and sorted by point number.

#include "dialog/program_state.hpp"

namespace quorvel::hp48 {

dialog::next_step hp48_to_pts(dialog::program_state&);

}  // namespace quorvel::hp48
