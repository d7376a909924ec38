#pragma once
// The routes that the converters share: a named file that cannot be used,
// and an empty answer at a file prompt.

#include <string_view>

#include "core/program_state.hpp"

namespace quorvel::core {

// Clears the screen, shows the typed name with " does not exist." on row 5
// and "Press any key" on row 7, waits for a key; ends in the main menu.
next_step report_missing_file(program_state&, std::string_view typed_name);
// Foreground 7 on background 8, clear, main menu.
next_step back_to_main_menu(program_state&);
// The file-error route for a file that is there but cannot be used: the
// same screen with what went wrong after the name, as a phrase
// (" is a binary DXF: save it as an ASCII DXF.").
next_step report_file_problem(program_state&, std::string_view name,
                              std::string_view what_happened);

}  // namespace quorvel::core
