#include "shell/main_menu.hpp"

#include <array>
#include <cmath>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "core/leave.hpp"
#include "core/routes.hpp"
#include "plot/plot_viewer.hpp"
#include "shell/operation_table.hpp"
#include "textio/errors.hpp"
#include "textio/file_error.hpp"
#include "textio/print.hpp"
#include "textio/text_case.hpp"
#include "title/title_picture.hpp"

namespace quorvel::shell {

namespace {

using textio::line_end;

constexpr std::string_view banner =
    "::::::::::::::::::::::::::::::::::: Quorvel ::::::::::::::::::::::::::::::::::::";

constexpr std::array<std::string_view, 24> help_lines{{
    " .Pts format refers to an ascii file formatted as p,n,e,z,d.",
    " 'HP' refers to HP48 directory files containing named list ",
    " objects { n e z d }. The variable name serves as the point number.",
    " Used with ZEPH4 application for the 48, included with this program.",
    "",
    "  One feature of the SDR and Tamberlyn .crd conversion ",
    " routines is a point creation function which is activated by a character",
    " string appended to the point description. Appending &.5 to the description",
    " 'CURB' would produce a new point with the same horizontal coordinates, an",
    " elevation .5' higher than the original point, and a description of 'TCURB'",
    " (for top). A negative value would produce 'BCURB'(for bottom). The elevation",
    " of course would be .5' lower. ",
    "",
    "[S]DR>Pts - Sokkia SDR33 OBS or POS to .pts ",
    "[C]rd>Pts - Tamberlyn Kardo .crd to .pts ",
    "[D]XF>Pts - AutoCad produced DXF to .pts",
    "[P]ts>DXF - .Pts to DXF. Interactive, with user modifiable Layers.Dat",
    "[V]iew - Screen plot of .pts file",
    "[I]nHP - HP48 dir to .pts",
    "[O]utHP - .Pts to HP48 dir ",
    "[R]adSo - Radial SO using .pts as source.",
    "[U]til - Just a rect to pol function now. User could add more to source.",
    "[H]elp - View this screen",
    "   Hitting [Enter] at any file prompt escapes to Main.        (Any key to quit)",
}};

// An error that the operation's own route did not take: its message, a
// key, and the main menu.
next_step report_unrouted_error(program_state& state, std::string_view message) {
  textio::set_colours(state, 15, 4);
  textio::print(state, {line_end, message, "  (Press any key)", line_end});
  platform::wait_key(state.machine);
  return next_step::main_menu;
}

}  // namespace

// Each operation's files are closed by their owners on its way out, however
// it ends; what is left here is an error no route of its own took.
next_step run_guarded(session& state, const std::function<next_step(session&)>& step) {
  try {
    return step(state);
  } catch (const core::route_exit& e) {
    return e.step;
  } catch (const textio::file_failure& f) {
    return report_unrouted_error(state, f.error().file + core::failure_words(f.error()));
  } catch (const textio::basic_error& e) {
    return report_unrouted_error(state, std::string(textio::error_message(e.kind())));
  } catch (const std::bad_alloc&) {
    return report_unrouted_error(state, "Not enough memory");
  } catch (const std::exception& e) {
    return report_unrouted_error(state, e.what());
  }
}

int run_program(session& state) {
  // The title picture may end the program before the menu is seen.
  next_step step = run_guarded(state, [](session& s) {
    start_up(s);
    return next_step::main_menu;
  });
  while (step != next_step::quit) {
    switch (step) {
      case next_step::main_menu:
        enter_main_menu(state);
        step = main_menu_key_loop(state);
        break;
      case next_step::plot_current_file:
        step = run_guarded(state, [](session& s) { return plot::plot_file(s, s.plot); });
        break;
      case next_step::quit: break;
    }
  }
  return state.exit_status;
}

void start_up(program_state& state) {
  textio::clear_screen(state);
  title::show_start_up_title(state);
  platform::wait_key(state.machine);
  platform::set_mode(state.machine.screen, platform::display_mode::graphics_640x480);
}

void enter_main_menu(program_state& state) {
  state.disk.forget_written_files();
  state.current_pts_name = "default0";
  state.crd_source_name = "default0";
  state.pi = 4 * std::atan(1.0);
  platform::set_mode(state.machine.screen, platform::display_mode::text);
  textio::set_colours(state, 11, 3);
  textio::clear_screen(state);
  textio::set_colours(state, 11, 0);
  textio::locate(state, 1, 1);
  textio::print(state, {banner, line_end});
  for (const menu_item& item : menu_bar()) {
    textio::set_colours(state, item.fg, item.bg);
    textio::locate(state, 2, item.column);
    textio::print(state, {item.text, line_end});
  }
}

next_step main_menu_key_loop(session& state) {
  for (;;) {
    // Keys without a character and characters beyond ASCII start nothing.
    std::optional<char> key = platform::wait_key(state.machine).ascii();
    if (!key) continue;
    operation op = operation_for_key(textio::lower_case(*key));
    if (op != nullptr) return run_guarded(state, op);
  }
}

next_step show_help(program_state& state) {
  textio::clear_screen(state);
  for (std::string_view line : help_lines) textio::print(state, {line, line_end});
  platform::wait_key(state.machine);
  return next_step::main_menu;
}

next_step quit_program(program_state& state) {
  textio::set_colours(state, 7, 0);
  textio::clear_screen(state);
  return next_step::quit;
}

}  // namespace quorvel::shell
