#pragma once
// The routes that the converters share: a named file that cannot be used,
// and an empty answer at a file prompt.

#include <string>
#include <string_view>

#include "core/program_state.hpp"
#include "textio/file_error.hpp"

namespace quorvel::core {

// Clears the screen, shows the typed name with " does not exist." on row 5
// and "Press any key" on row 7, waits for a key; ends in the main menu.
next_step report_missing_file(program_state&, std::string_view typed_name);
// The same route for any failure of the operation: a file that does not
// exist, a source that ends too soon or holds a record that cannot be read
// is said as above, with the typed name; any other failure of a file names
// that file and says what happened, in the same place:
//   "                        JOB.pts is the same file as the source JOB.pts."
//   "                        site.CIN cannot be written: disk full."
next_step report_file_failure(program_state&, std::string_view typed_name,
                              const textio::file_error&);
// " does not exist." or " cannot be written: disk full." and so on: the
// words after a file's name.
std::string failure_words(const textio::file_error&);
// A failure that the user sees as a missing file: the name leads nowhere,
// or what it holds cannot be read as the operation's file. Any other
// failure has its reason and the name of the file that failed.
bool said_as_missing(const textio::file_error&);
// Foreground 7 on background 8, clear, main menu.
next_step back_to_main_menu(program_state&);
// The file-error route for a file that is there but cannot be used: the
// same screen with what went wrong after the name, as a phrase
// (" is a binary DXF: save it as an ASCII DXF.").
next_step report_file_problem(program_state&, std::string_view name,
                              std::string_view what_happened);

}  // namespace quorvel::core
