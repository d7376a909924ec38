#include "stakeout/rect_to_polar.hpp"

#include <optional>
#include <string>

#include "platform/machine.hpp"
#include "stakeout/direction.hpp"
#include "textio/errors.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"

namespace quorvel::stakeout {

namespace {

// Waits for "c" or "q" in either case; every other key is ignored.
char wait_for_continue_or_quit(program_state& state) {
  for (;;) {
    std::optional<char> key = platform::wait_key(state.machine).ascii();
    if (!key) continue;
    char k = textio::lower_case(*key);
    if (k == 'c' || k == 'q') return k;
  }
}

}  // namespace

next_step rect_to_polar_utility(program_state& state) {
  for (;;) {
    // Earlier results stay: the prompts go on below them.
    textio::set_colours(state, 0, 3);
    double lat = textio::ask_double(state, "Lat? ");
    double dep = textio::ask_double(state, "Dep? ");
    try {
      textio::print_line(state, compute_direction(state, lat, dep).line);
    } catch (const textio::basic_error& e) {
      // A distance beyond single precision: said plainly, and on as usual.
      textio::print_line(state, textio::error_message(e.kind()));
    }
    textio::print_line(state, "[C]_Continue         [Q]_Quit");
    if (wait_for_continue_or_quit(state) == 'q') return next_step::main_menu;
  }
}

}  // namespace quorvel::stakeout
