#include "stakeout/rect_to_polar.hpp"

#include <optional>
#include <string>

#include "platform/machine.hpp"
#include "stakeout/rect_to_polar_job.hpp"
#include "textio/errors.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"

namespace quorvel::stakeout {

namespace {

// Waits for "c" or "q" in either case; every other key is ignored.
char wait_for_continue_or_quit(dialog::program_state& state) {
  for (;;) {
    std::optional<char> key = platform::wait_key(state.machine).ascii();
    if (!key) continue;
    char k = textio::lower_case(*key);
    if (k == 'c' || k == 'q') return k;
  }
}

}  // namespace

dialog::next_step rect_to_polar_utility(dialog::program_state& state) {
  for (;;) {
    // Earlier results stay: the prompts go on below them.
    textio::set_colours(state, 0, 3);
    double lat = textio::ask_double(state, "Lat? ");
    double dep = textio::ask_double(state, "Dep? ");
    // A distance beyond single precision is said plainly, and on as usual.
    polar_result r = rect_to_polar(state.pi, lat, dep);
    textio::print_line(
        state, r.failure ? textio::error_message(*r.failure) : std::string_view(r.polar.line));
    textio::print_line(state, "[C]_Continue         [Q]_Quit");
    if (wait_for_continue_or_quit(state) == 'q') return dialog::next_step::main_menu;
  }
}

}  // namespace quorvel::stakeout
