/*
 * Runs one exchange converter's dialog from its introduction to the closing key, the conversion
 * and the closing lines being callbacks given the typed name.
 */
#include "core/exchange_dialog.hpp"

#include "core/routes.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"

namespace quorvel::core {

next_step run_exchange_dialog(program_state& state, const exchange_screen& screen,
                              const exchange_conversion& convert,
                              const exchange_closing& show_closing) {
  textio::set_colours(state, 11, 3);
  for (std::string_view line : screen.intro_lines) textio::print_line(state, line);
  textio::set_colours(state, 0, 3);
  std::string typed = textio::ask_text(state, screen.prompt);
  if (typed.empty()) return back_to_main_menu(state);

  // A failure leaves here, so neither the closing lines nor this wait for a key follows.
  if (auto failure = convert(typed)) return report_file_failure(state, typed, *failure);
  show_closing(typed);
  platform::wait_key(state.machine);
  return screen.clear_after_key ? back_to_main_menu(state) : next_step::main_menu;
}

}  // namespace quorvel::core
