/*
 * Prints the closing message of a finished conversion, blocks until a key is pressed and hands the
 * main menu back as the next step; both callers close their files first.
 */
#include "cin/cin_report.hpp"

#include "textio/print.hpp"

namespace quorvel::cin {

next_step finish_translation(program_state& state, std::string_view typed_name,
                             std::string_view output_name) {
  using textio::line_end;
  textio::print(state, {line_end, line_end, line_end});
  textio::print(state, {"    Done translating ", typed_name, " to ", output_name, line_end});
  textio::print(state, {line_end});
  textio::print(state, {"                  Hit any key....", line_end});
  platform::wait_key(state.machine);
  return next_step::main_menu;
}

}  // namespace quorvel::cin
