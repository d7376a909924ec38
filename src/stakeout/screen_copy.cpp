/*
 * Writes a rule and then each row of the text screen to the end of a file, and gives a file
 * failure back as a value.
 */
#include "stakeout/screen_copy.hpp"

#include <string>

#include "textio/print.hpp"
#include "textio/text_files.hpp"

namespace quorvel::stakeout {

std::optional<textio::file_error> append_screen_copy(textio::disk& disk,
                                                     const platform::text_screen& screen,
                                                     std::string_view file_name) {
  try {
    textio::output_file out = textio::open_append(disk, file_name);
    textio::print_to_file(out, {std::string(62, '-'), textio::line_end});
    for (int r = 1; r <= platform::text_rows; ++r) {
      std::string row = platform::row_text(screen, r);
      // "AB  " is cut from index 2; a blank row gives npos, and npos + 1 wraps to 0, so it becomes
      // an empty line.
      row.erase(row.find_last_not_of(' ') + 1);
      textio::print_to_file(out, {row, textio::line_end});
    }
    // Inside the try, so that a file_failure from the commit is returned too.
    out.commit();
  } catch (const textio::file_failure& f) {
    return f.error();
  }
  return std::nullopt;
}

}  // namespace quorvel::stakeout
