/*
 * Shows full-screen notices about a file that an operation cannot use, and sends the operation to
 * the main menu through the returned step. Both notices block on a key before returning; the route
 * for an empty answer goes straight back.
 */
#include "core/routes.hpp"

#include "textio/print.hpp"

namespace quorvel::core {

using textio::line_end;

next_step report_missing_file(program_state& state, std::string_view typed_name) {
  textio::clear_screen(state);
  textio::print(state, {line_end, line_end, line_end, line_end});
  textio::print(state, {"                        ", typed_name, " does not exist.", line_end});
  textio::print(state, {line_end});
  textio::print(state, {"                              Press any key", line_end});
  platform::wait_key(state.machine);
  return next_step::main_menu;
}

next_step back_to_main_menu(program_state& state) {
  textio::set_colours(state, 7, 8);
  textio::clear_screen(state);
  return next_step::main_menu;
}

next_step report_file_problem(program_state& state, std::string_view name,
                              std::string_view what_happened) {
  textio::clear_screen(state);
  textio::print(state, {line_end, line_end, line_end, line_end});
  // Nothing is put between name and what_happened, so the phrase brings its own leading space and
  // closing full stop.
  textio::print(state, {"                        ", name, what_happened, line_end});
  textio::print(state, {line_end});
  textio::print(state, {"                              Press any key", line_end});
  platform::wait_key(state.machine);
  return next_step::main_menu;
}

}  // namespace quorvel::core
