#pragma once
// The dialog that the exchange converters share (HP48 and CIN, both ways):
//
//                       Input file needs to be P,N,E,Z,D.    introduction, foreground 11 on 3
//       Filename? job.pts                                    the prompt, 0 on 3
//    job.CIN already exists.  Replace it? (Y/N)              when it is the user's
//   ...what the conversion shows...
//       Done translating job.pts to job.CIN                  the closing lines
//                     Hit any key....
//
// An empty answer at the prompt goes back to the main menu; a name that
// leaves the output none ("jobs/", ".pts") is refused by the file route.
// The output goes in the current folder. A failure of
// the conversion takes the file route with the typed name
// (report_file_failure). After the closing key the screen is cleared for
// the main menu, or left as it stands for the menu to draw over, as each
// converter always did.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dialog/program_state.hpp"
#include "textio/file_error.hpp"

namespace quorvel::dialog {

struct exchange_screen {
  std::span<const std::string_view> intro_lines;
  std::string_view prompt;       // "    Filename? "
  bool clear_after_key = false;  // foreground 7 on 8 and a cleared screen
};

// The steps of one converter, each given the typed name.
struct exchange_steps {
  // Asks what else it needs and gives the name of the output it will write.
  std::function<std::string(const std::string& typed)> prepare;
  // Converts: the failure, if any.
  std::function<std::optional<textio::file_error>(const std::string& typed)> convert;
  // Shows the closing lines before the key.
  std::function<void(const std::string& typed)> show_closing;
};

// An output that would replace a file of the user's is asked about first
// (dialog::may_replace); an answer of no goes back as an empty file name does.
next_step run_exchange_dialog(program_state&, const exchange_screen&, const exchange_steps&);

}  // namespace quorvel::dialog
