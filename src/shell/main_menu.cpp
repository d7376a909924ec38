/*
 * Drives the program from start-up to exit as a loop over next_step values. run_program acts on
 * each step; for the menu, main_menu_key_loop turns a key into an operation and runs it through
 * run_guarded, which makes a next step of whatever ends the operation, a return or an exception.
 * One session is passed through it all, so what enter_main_menu sets, such as pi, is there for the
 * operation a key starts.
 */
#include "shell/main_menu.hpp"

#include <cmath>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "dialog/leave.hpp"
#include "dialog/routes.hpp"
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

// An error that the operation's own route did not take: its message, a
// key, and the main menu.
dialog::next_step report_unrouted_error(dialog::program_state& state, std::string_view message) {
  textio::set_colours(state, 15, 4);
  textio::print(state, {line_end, message, "  (Press any key)", line_end});
  // The wait keeps the message readable: the main menu clears the screen as soon as it is entered.
  platform::wait_key(state.machine);
  return dialog::next_step::main_menu;
}

}  // namespace

// Each operation's files are closed by their owners on its way out, however
// it ends; what is left here is an error no route of its own took.
dialog::next_step run_guarded(session& state,
                              const std::function<dialog::next_step(session&)>& step) {
  // The first handler that matches wins, so std::exception has to stay last; placed earlier it
  // would take bad_alloc too, and the plain memory message would be lost.
  try {
    return step(state);
  } catch (const dialog::route_exit& e) {
    return e.step;
  } catch (const textio::file_failure& f) {
    // The joined string is a temporary that lives until the call returns, long enough for the
    // string_view parameter.
    return report_unrouted_error(state, f.error().file + dialog::failure_words(f.error()));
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
  dialog::next_step step = run_guarded(state, [](session& s) {
    start_up(s);
    return dialog::next_step::main_menu;
  });
  while (step != dialog::next_step::quit) {
    switch (step) {
      case dialog::next_step::main_menu:
        enter_main_menu(state);
        step = main_menu_key_loop(state);
        break;
      case dialog::next_step::plot_current_file:
        // Goes to the plot without entering the menu, so current_pts_name is not reset to
        // "default0" on the way.
        step = run_guarded(state, [](session& s) { return plot::plot_file(s, s.plot); });
        break;
      case dialog::next_step::quit: break;
    }
  }
  return state.exit_status;
}

void start_up(dialog::program_state& state) {
  textio::clear_screen(state);
  title::show_start_up_title(state);
  platform::wait_key(state.machine);
  // This mode lasts until enter_main_menu switches to text.
  platform::set_mode(state.machine.screen, platform::display_mode::graphics_640x480);
}

void enter_main_menu(dialog::program_state& state) {
  state.disk.forget_written_files();
  state.current_pts_name = "default0";
  state.crd_source_name = "default0";
  state.pi = 4 * std::atan(1.0);
  // The mode is set before anything is drawn, because start_up leaves the screen in graphics.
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

dialog::next_step main_menu_key_loop(session& state) {
  for (;;) {
    // Keys without a character and characters beyond ASCII start nothing.
    std::optional<char> key = platform::wait_key(state.machine).ascii();
    if (!key) continue;
    operation op = operation_for_key(textio::lower_case(*key));
    // Returning even when the next step is the main menu makes run_program enter the menu afresh;
    // a key without an operation leaves the screen as it is.
    if (op != nullptr) return run_guarded(state, op);
  }
}

dialog::next_step show_help(dialog::program_state& state) {
  textio::clear_screen(state);
  for (std::string_view line : help_lines()) textio::print(state, {line, line_end});
  platform::wait_key(state.machine);
  return dialog::next_step::main_menu;
}

dialog::next_step quit_program(dialog::program_state& state) {
  textio::set_colours(state, 7, 0);
  textio::clear_screen(state);
  // Nothing ends here yet: the step stops the loop in run_program, which then returns the exit
  // status.
  return dialog::next_step::quit;
}

}  // namespace quorvel::shell
