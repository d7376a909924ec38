#pragma once
// Main menu key "n": a PTS file copied, field by field as text, into a CIN
// file of Store lines.

#include "dialog/program_state.hpp"

namespace quorvel::cin {

dialog::next_step pts_to_cin(dialog::program_state&);

}  // namespace quorvel::cin
