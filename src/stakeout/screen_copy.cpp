/*
 * Appends the text screen to a file as plain lines, reading the rows from the machine's screen
 * state; on failure it closes the file and passes the first error on to the caller.
 */
#include "stakeout/screen_copy.hpp"

#include <string>

#include "platform/display.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/print.hpp"

namespace quorvel::stakeout {

void append_screen_copy(program_state& state, std::string_view file_name, int file_number) {
  const platform::text_screen& screen = state.machine.screen.text;
  try {
    textio::open_file(state, file_name, file_number, textio::file_mode::append);
    textio::print_to_file(state, file_number, {std::string(62, '-'), textio::line_end});
    for (int r = 1; r <= platform::text_rows; ++r) {
      std::string row = platform::row_text(screen, r);
      // For "AB  " the last non-blank is at 1, so erasing starts at 2. A blank row gives npos,
      // which plus 1 wraps to 0, and the whole row goes.
      row.erase(row.find_last_not_of(' ') + 1);
      textio::print_to_file(state, file_number, {row, textio::line_end});
    }
    textio::close_file(state, file_number);
  } catch (const textio::basic_error&) {
    try {
      textio::close_file(state, file_number);
    } catch (const textio::basic_error&) {
      // The failure that ended the copy is the one to tell.
    }
    throw;
  }
}

}  // namespace quorvel::stakeout
