#pragma once
// The routes that the converters share: a named file that cannot be used,
// and an empty answer at a file prompt.

#include <optional>
#include <string>
#include <string_view>

#include "dialog/program_state.hpp"
#include "textio/file_error.hpp"

namespace quorvel::dialog {

// Clears the screen, shows the typed name with " does not exist." on row 5
// and "Press any key" on row 7, waits for a key; ends in the main menu.
next_step report_missing_file(program_state&, std::string_view typed_name);
// The same route for any failure of the operation: a file that does not
// exist is said as above, with the typed name; any other failure names the
// file that failed and says what happened to it, in the same place:
//   "                        JOB.pts is the same file as the source JOB.pts."
//   "                        site.CIN cannot be written: disk full."
//   "                        road.cin is empty."
//   "                        job.pts ends too soon at line 4."
// with the file kept on the row after, when an output would have replaced it:
//   "                        SITE.H48 is kept as it was."
next_step report_file_failure(program_state&, std::string_view typed_name,
                              const textio::file_error&);
// " does not exist.", " cannot be written: disk full.", ": point number
// 40000 at line 3 is more than 32767." and so on: the words after a file's
// name.
std::string failure_words(const textio::file_error&);
// "site.pts is kept as it was.": the file of the user's that the failed
// output would have replaced (file_error::kept_file), said on the row after
// the failure; empty when there is none.
std::string kept_sentence(const textio::file_error&);
// A failure that is the name leading nowhere: said with the name as typed.
bool said_as_missing(const textio::file_error&);
// A typed name whose own name leaves an output named after it no name
// (platform::has_base_name): the failure to say, "jobs/ gives the output no
// name"; nothing for any other name.
std::optional<textio::file_error> unnamed_output(std::string_view typed_name);
// Foreground 7 on background 8, clear, main menu.
next_step back_to_main_menu(program_state&);
// The file-error route for a file that is there but cannot be used: the
// same screen with what went wrong after the name, as a phrase
// (" is a binary DXF: save it as an ASCII DXF.").
next_step report_file_problem(program_state&, std::string_view name,
                              std::string_view what_happened);

}  // namespace quorvel::dialog
