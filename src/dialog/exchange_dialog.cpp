/*
 * Takes one conversion from the file prompt to the closing key in an order fixed here, with
 * exchange_steps supplying what differs between converters. The typed name goes to prepare,
 * convert and show_closing in turn, and each early return skips the steps after it.
 */
#include "dialog/exchange_dialog.hpp"

#include "dialog/replace_question.hpp"
#include "dialog/routes.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_files.hpp"

namespace quorvel::dialog {

next_step run_exchange_dialog(program_state& state, const exchange_screen& screen,
                              const exchange_steps& steps) {
  textio::set_colours(state, 11, 3);
  for (std::string_view line : screen.intro_lines) textio::print_line(state, line);
  textio::set_colours(state, 0, 3);
  std::string typed = textio::ask_text(state, screen.prompt);
  // Both name checks come before prepare, so it gets neither an empty name nor one that leaves the
  // output unnamed.
  if (typed.empty()) return back_to_main_menu(state);
  if (auto unnamed = unnamed_output(typed)) return report_file_failure(state, typed, *unnamed);

  const std::string output = steps.prepare(typed);
  const std::string outputs[] = {output};
  if (!may_replace(state, textio::files_to_replace(state.disk, outputs, typed)))
    return back_to_main_menu(state);
  // What the screen shows stays in view while the conversion works.
  platform::present(state.machine);
  if (auto failure = steps.convert(typed)) return report_file_failure(state, typed, *failure);
  steps.show_closing(typed);
  platform::wait_key(state.machine);
  return screen.clear_after_key ? back_to_main_menu(state) : next_step::main_menu;
}

}  // namespace quorvel::dialog
