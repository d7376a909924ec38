#pragma once
// A plain-text copy of the text screen, for the "[P][Enter] to print screen"
// answer: rows 1 to 25 with trailing blanks removed, after a rule of 62 "-",
// appended to a file so that copies collect one after another.

#include <string_view>

#include "core/program_state.hpp"

namespace quorvel::stakeout {

inline constexpr std::string_view screen_copy_name = "screen.prn";

// Throws basic_error when the file cannot be written.
void append_screen_copy(program_state&, std::string_view file_name, int file_number);

}  // namespace quorvel::stakeout
