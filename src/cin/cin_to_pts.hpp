#pragma once
// Main menu key "i": a CIN file's Store lines cut by positions and blanks
// into PTS lines.

#include "dialog/program_state.hpp"

namespace quorvel::cin {

dialog::next_step cin_to_pts(dialog::program_state&);

}  // namespace quorvel::cin
