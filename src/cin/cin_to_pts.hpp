#pragma once
// Main menu key "i": a CIN file's Store lines cut by positions and blanks
// into PTS lines.

#include "core/program_state.hpp"

namespace quorvel::cin {

next_step cin_to_pts(program_state&);

}  // namespace quorvel::cin
