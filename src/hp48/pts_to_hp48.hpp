#pragma once
// Main menu key "h": a PTS file written as an HP48 directory listing, one
// named list object per point.

#include "dialog/program_state.hpp"

namespace quorvel::hp48 {

dialog::next_step pts_to_hp48(dialog::program_state&);

}  // namespace quorvel::hp48
