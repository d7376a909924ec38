#pragma once
// The dialog that the exchange converters share (HP48 and CIN, both ways):
//
//                       Input file needs to be P,N,E,Z,D.    introduction, foreground 11 on 3
//       Filename? job.pts                                    the prompt, 0 on 3
//   ...what the conversion shows...
//       Done translating job.pts to job.CIN                  the closing lines
//                     Hit any key....
//
// An empty answer at the prompt goes back to the main menu. A failure of
// the conversion takes the file route with the typed name
// (report_file_failure). After the closing key the screen is cleared for
// the main menu, or left as it stands for the menu to draw over, as each
// converter always did.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/program_state.hpp"
#include "textio/file_error.hpp"

namespace quorvel::core {

struct exchange_screen {
  std::span<const std::string_view> intro_lines;
  std::string_view prompt;       // "    Filename? "
  bool clear_after_key = false;  // foreground 7 on 8 and a cleared screen
};

// Asks what else it needs, then converts the typed name: the failure, if
// any.
using exchange_conversion =
    std::function<std::optional<textio::file_error>(const std::string& typed)>;
// Shows the closing lines before the key.
using exchange_closing = std::function<void(const std::string& typed)>;

next_step run_exchange_dialog(program_state&, const exchange_screen&, const exchange_conversion&,
                              const exchange_closing&);

}  // namespace quorvel::core
