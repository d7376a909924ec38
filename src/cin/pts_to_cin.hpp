#pragma once
// Main menu key "n": a PTS file copied, field by field as text, into a CIN
// file of Store lines.

#include "core/program_state.hpp"

namespace quorvel::cin {

next_step pts_to_cin(program_state&);

}  // namespace quorvel::cin
