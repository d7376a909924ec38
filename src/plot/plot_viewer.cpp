#include "plot/plot_viewer.hpp"

#include <optional>
#include <string>
#include <utility>

#include "dialog/heeding_listener.hpp"
#include "dialog/routes.hpp"
#include "platform/machine.hpp"
#include "plot/plot_drawing.hpp"
#include "plot/plot_picture_file.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"

namespace quorvel::plot {

namespace {

using textio::line_end;

// Asks for the file into the current PTS file name; false for an empty
// answer. On the graphics screen, after a name that led nowhere, the
// question keeps the drawing's colours: its own foreground 0 would be drawn
// in palette entry 0, the ground itself, and hide it.
bool ask_for_file(dialog::program_state& state) {
  if (state.machine.screen.mode == platform::display_mode::text) textio::set_colours(state, 0, 3);
  textio::print(state, {"Enter .pts file for screen plot,", line_end});
  state.current_pts_name = textio::ask_text(state, "(include the extension): ");
  return !state.current_pts_name.empty();
}

enum class key_effect { redraw, ignored, leave };

// "Exist ... is" and the value in colour 6, then the prompt in colour 5 for
// the new value.
float ask_new_single(dialog::program_state& state, std::string_view exist_text, float value,
                     std::string_view prompt) {
  textio::set_colours(state, 6, 7);
  textio::print(state, {exist_text, value, line_end});
  textio::set_colours(state, 5, 7);
  return textio::ask_single(state, prompt);
}

// The character a key gives here: the arrow keys pan as 4, 6, 8 and 2 do
// and Page Up and Page Down zoom as 7 and 9, the digits beside them on the
// keypad.
std::optional<char> viewer_character(const platform::key& key) {
  using platform::named_key;
  constexpr std::pair<named_key, char> as_digits[] = {
      {named_key::left, '4'}, {named_key::right, '6'},   {named_key::up, '8'},
      {named_key::down, '2'}, {named_key::page_up, '7'}, {named_key::page_down, '9'},
  };
  for (auto [named, digit] : as_digits)
    if (key.is(named)) return digit;
  return key.ascii();
}

key_effect act_on_key(dialog::program_state& state, plot_values& values, view_parameters& view,
                      char key) {
  switch (key) {
    case 'a':
      textio::set_colours(state, 5, 7);
      textio::print(state, {"Exist screen ratio factor is ", view.screen_ratio, line_end});
      view.screen_ratio = textio::ask_double(state, "Enter new factor: ");
      return key_effect::redraw;
    case '7':
    case '9':
      // Only an exact 0 becomes 1: 0.3 steps down to 0.05 and then -0.2.
      view.zoom = key == '7' ? view.zoom + 0.25f : view.zoom - 0.25f;
      if (view.zoom == 0) view.zoom = 1;
      return key_effect::redraw;
    case '4': view.pan_right -= 100; return key_effect::redraw;
    case '6': view.pan_right += 100; return key_effect::redraw;
    case '8': view.pan_up += 80; return key_effect::redraw;
    case '2': view.pan_up -= 80; return key_effect::redraw;
    case 'l':
      view.pan_right = ask_new_single(state, "Exist right/left pan value is ", view.pan_right,
                                      "Enter new value (more = right, less = left): ");
      return key_effect::redraw;
    case 'u':
      view.pan_up = ask_new_single(state, "Exist up/down pan value is ", view.pan_up,
                                   "Enter new value (more than exist = up, less = down: ");
      return key_effect::redraw;
    case 'd': values.lines_on = !values.lines_on; return key_effect::redraw;
    case 'z':
      view.zoom =
          ask_new_single(state, "Exist zoom factor is ", view.zoom, "Enter zoom factor (#.##): ");
      return key_effect::redraw;
    case 'p': save_plot_picture(state); return key_effect::ignored;
    case 'm': return key_effect::leave;
    default: return key_effect::ignored;
  }
}

// Draws and follows the keys until "m"; the failure when the file cannot
// be used.
std::optional<textio::file_error> show_file(dialog::program_state& state, plot_values& values) {
  view_parameters view;
  plot_points points;
  for (;;) {
    dialog::heeding<core::job_listener> heeding_signals(state.machine);
    if (auto failure = draw_plot(state, state.disk, state.current_pts_name, values, view, points,
                                 heeding_signals))
      return failure;
    key_effect effect = key_effect::ignored;
    while (effect == key_effect::ignored) {
      std::optional<char> key = viewer_character(platform::wait_key(state.machine));
      if (!key) continue;  // other keys without a character, characters beyond ASCII
      effect = act_on_key(state, values, view, textio::lower_case(*key));
    }
    if (effect == key_effect::leave) return std::nullopt;
  }
}

}  // namespace

dialog::next_step plot_viewer(dialog::program_state& state, plot_values& values) {
  if (!ask_for_file(state)) return dialog::next_step::main_menu;
  return plot_file(state, values);
}

dialog::next_step plot_file(dialog::program_state& state, plot_values& values) {
  while (auto failure = show_file(state, values)) {
    // A file that cannot be shown: why, at the cursor, and asked for again.
    if (dialog::said_as_missing(*failure))
      textio::print(state, {state.current_pts_name, " doesn't exist.", line_end});
    else
      textio::print(state, {failure->file, dialog::failure_words(*failure), line_end});
    if (!ask_for_file(state)) return dialog::next_step::main_menu;
  }
  return dialog::next_step::main_menu;
}

}  // namespace quorvel::plot
