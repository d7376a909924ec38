#include "dxfdraw/drafting.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "dialog/heeding_listener.hpp"
#include "dialog/replace_question.hpp"
#include "dialog/routes.hpp"
#include "dxfdraw/curve.hpp"
#include "dxfdraw/drafting_job.hpp"
#include "dxfdraw/dxf_output.hpp"
#include "dxfdraw/layer_prompt.hpp"
#include "dxfdraw/layer_table.hpp"
#include "platform/dos_names.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"

namespace quorvel::dxfdraw {

namespace {

using textio::line_end;

constexpr std::string_view credit_banner = " Quorvel  Pts>DXF  drafting ";

// The box as it stands on the screen, a row a line.
// clang-format off
constexpr std::string_view help_box[] = {
    " Specify layer name at any time by ",
    " entering [N] at the point number  ",
    " prompt. Lines are drawn by enter- ",
    "  ing point numbers when prompted. ",
    "   Radius points are specified by  ",
    " preceeding the point number with  ",
    "  a [*].  Quit by entering [Q] at  ",
    "      the point number prompt      ",
};
// clang-format on

void show_help_box(dialog::program_state& state) {
  textio::set_colours(state, 8, 15);
  int row = 6;
  for (std::string_view line : help_box) {
    textio::locate(state, row++, 2);
    textio::print(state, {line});
  }
  textio::set_colours(state, 0, 3);
}

// Only the first character decides, so "n12" is a command too. The letters match the cases of
// check_point_command and must change together with them; the drafting loop uses this test just to
// choose when the from point is shown.
bool starts_command(std::string_view text) {
  if (text.empty()) return false;
  const char first = textio::upper_case(text[0]);
  return first == 'Q' || first == 'N' || first == '*';
}

void show_from_point(dialog::program_state& state, std::string_view point_text) {
  clear_row(state, 17);
  textio::print(state, {" From point:  ", point_text, "     "});
}

void draw_line(drafting_session& s) {
  const index_record* from = get_index_record(s.index, s.values.from_text);
  const index_record* to = get_index_record(s.index, s.point_text);
  if (from == nullptr || to == nullptr) return;  // both were checked when typed
  write_dxf_line(s.drawing, current_layer(s), from->easting, from->northing, to->easting,
                 to->northing);
}

dialog::next_step normal_end(drafting_session& s) {
  finish_drawing(s);
  return dialog::next_step::main_menu;
}

// The drafting loop: A asks for the beginning of a line string, C for the
// next point of it; every point taken becomes the from point (B).
dialog::next_step draft(dialog::program_state& state, drafting_session& s) {
  bool beginning = true;
  for (;;) {
    if (beginning) {
      textio::locate(state, 19, 1);
      s.point_text = textio::ask_text(state, " Enter beg. point number ");
      const bool command = starts_command(s.point_text);
      if (command) show_from_point(state, s.point_text);
      const point_command c = check_point_command(state, s);
      if (c == point_command::quit) return normal_end(s);
      if (c == point_command::new_layer) continue;
      if (c == point_command::again) {
        clear_row(state, 19);
        continue;
      }
      if (!command) show_from_point(state, s.point_text);
    } else {
      s.point_text = textio::ask_text(state, " Next point number? ");
      const point_command c = check_point_command(state, s);
      if (c == point_command::quit) return normal_end(s);
      if (c == point_command::new_layer) {
        beginning = true;
        continue;
      }
      if (c == point_command::again) {
        clear_row(state, 19);
        continue;
      }
      textio::locate(state, 17, 1);
      textio::print(state, {" From point:  ", s.values.from_text, "  "});
      textio::locate(state, 17, 35);
      textio::print(state, {" To point:  ", s.point_text, "  "});
      draw_line(s);
    }
    s.values.from_text = s.point_text;
    clear_row(state, 19);
    beginning = false;
  }
}

// Steps 1 to 11 and the drawing: false when a name prompt was left empty.
bool start_drawing(dialog::program_state& state, drafting_session& s) {
  textio::set_colours(state, 4, 2);
  textio::locate(state, 4, 1);
  textio::print(state, {credit_banner});
  textio::set_colours(state, 0, 3);
  clear_row(state, 6);
  textio::print(state, {"Source file ?"});
  clear_row(state, 7);
  s.source_name = textio::ask_text(state, "(include the extension): ");
  if (textio::lower_case(s.source_name).empty()) return false;

  // The loading heeds signals and Ctrl-Z as it goes.
  dialog::heeding<core::job_listener> quietly(state.machine);
  const backup_result backup = back_up_source(state.disk, s.source_name, quietly);
  if (backup.failure) textio::fail(*backup.failure);
  s.line_count = backup.lines;
  clear_row(state, 6);
  clear_row(state, 4);
  clear_row(state, 3);  // what a failure before left there
  textio::print(state, {s.source_name, "(", s.line_count, " points)"});

  for (int row = 4; row <= 7; ++row) clear_row(state, row);
  textio::locate(state, 4, 1);
  textio::print(state, {"Name for .DXF file? ", line_end});
  const std::string typed = textio::ask_text(state, "Do NOT include extension - ");
  if (typed.empty()) return false;
  if (auto unnamed = dialog::unnamed_output(typed)) textio::fail(*unnamed);
  // The drawing goes in the current folder, named after the typed own name.
  const std::string_view own = platform::own_name(typed);
  s.dxf_name = own.substr(0, own.find('.'));
  clear_row(state, 4);
  textio::print(state, {"Target: ", s.dxf_name, ".DXF"});

  clear_row(state, 5);
  std::int16_t scale = textio::ask_integer(state, "Drawing scale? ");
  if (scale == 0) scale = 50;
  clear_row(state, 5);
  textio::print(state, {"Drawing scale: ", scale, "  "});
  s.text_height = text_height_for_scale(scale);
  s.angle_factor = 180 / (4 * std::atan(1.0));

  // A drawing of the user's of that name is asked about on the row below.
  const std::string drawing[] = {s.drawing_name()};
  if (!dialog::may_replace(state, textio::files_to_replace(state.disk, drawing, s.source_name), 6))
    return false;
  platform::present(state.machine);  // the screen stays in view while the points are annotated
  // The drawing defines the linetypes and layers of Layers.Dat as it is now,
  // and the linetype kept from the last layer chosen, which an empty
  // Layers.Dat leaves to the lines.
  dxf_tables tables = tables_of_layers_file(state.disk, scale);
  tables.linetypes.push_back(s.values.linetype_text);
  annotation_result annotated = annotate_points(
      state.disk, {s.source_name, s.drawing_name(), s.text_height, &tables}, quietly);
  if (annotated.failure) textio::fail(*annotated.failure);
  s.drawing = std::move(annotated.drawing);
  s.index = std::move(annotated.index);
  return true;
}

// A run left any other way (a signal, the terminal gone) still ends the
// drawing once the user has answered since the loading: the end lines, then
// the drawing put in place. Before, the new drawing is dropped and the old
// file stays. Should the ending fail, the old file stays, and whatever took
// the run away is what goes on.
void end_as_drawn(drafting_session& s) noexcept {
  if (!s.answered) {
    s.drawing.discard();
    return;
  }
  try {
    finish_drawing(s);
  } catch (...) {
  }
}

dialog::next_step drafting_attempt(dialog::program_state& state, drafting_session& s) {
  if (!start_drawing(state, s)) return dialog::next_step::main_menu;
  show_help_box(state);
  select_layer(state, s.values, s.layer_name);
  s.answered = true;
  return draft(state, s);
}

// Row 3: the file that failed, " doesn't exist." when it is missing, else
// what happened to it: "hi.pts: point number 40000 at line 3 is more than
// 32767.", and the drawing kept as it was when there is one.
void report_failure(dialog::program_state& state, const textio::file_error& e) {
  const std::string words =
      dialog::said_as_missing(e) ? " doesn't exist." : dialog::failure_words(e);
  const std::string kept = dialog::kept_sentence(e);
  clear_row(state, 3);
  textio::print(state, {e.file, words, kept.empty() ? "" : "  " + kept, "  Hit any key..."});
  platform::wait_key(state.machine);
}

}  // namespace

// Each failure ends the drawing as far as it was drawn, is said, and the
// command starts again. Left any other way (a signal, the terminal gone, a
// route out of the program), the drawing is ended as far as it was drawn
// all the same.
dialog::next_step run_drafting(dialog::program_state& state, drafting_values& values) {
  for (;;) {
    drafting_session s(values);
    try {
      return drafting_attempt(state, s);
    } catch (const textio::file_failure& f) {
      report_failure(state, s.answered ? end_drawing_after(s.drawing, f.error())
                                       : end_undrafted_drawing_after(s.drawing, f.error()));
    } catch (...) {
      end_as_drawn(s);
      throw;
    }
  }
}

point_command check_point_command(dialog::program_state& state, drafting_session& s) {
  const std::string& text = s.point_text;
  switch (text.empty() ? '\0' : textio::upper_case(text[0])) {
    case 'Q': return point_command::quit;
    case 'N': select_layer(state, s.values, s.layer_name); return point_command::new_layer;
    case '*': {
      const std::string radius_text = text.substr(1, 4);
      return construct_curve(state, s, s.values.from_text, radius_text) == curve_result::drawn
                 ? point_command::curve
                 : point_command::again;
    }
    default:
      if (get_index_record(s.index, text) == nullptr) {
        refuse_answer(state, missing_point_message(s, text));
        return point_command::again;
      }
      accept_answer(state);
      return point_command::point;
  }
}

}  // namespace quorvel::dxfdraw
