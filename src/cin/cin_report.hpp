#pragma once
// The closing lines that both CIN converters show before their key wait.

#include <string_view>

#include "core/program_state.hpp"

namespace quorvel::cin {

// "    Done translating <typed> to <output>" after three empty lines, then
// "Hit any key....", a key (dropped), and the main menu.
next_step finish_translation(program_state&, std::string_view typed_name,
                             std::string_view output_name);

}  // namespace quorvel::cin
