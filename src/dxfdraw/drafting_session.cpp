/*
 * Screen and drawing helpers for one run of the drafting. The two answer helpers write on the
 * refusal row and put the cursor back where it stood, so that the prompt can go on. The ending
 * helpers complete the drawing before control leaves for the main menu.
 */
#include "dxfdraw/drafting_session.hpp"

#include "dialog/leave.hpp"
#include "dxfdraw/drafting_job.hpp"
#include "textio/print.hpp"

namespace quorvel::dxfdraw {

namespace {
constexpr int refusal_row = 23;
}

layer_entry current_layer(const drafting_session& s) {
  return {s.layer_name, s.values.colour_text, s.values.linetype_text};
}

void clear_row(dialog::program_state& state, int row) {
  textio::locate(state, row, 1);
  textio::print(state, {std::string(80, ' ')});
  textio::locate(state, row, 1);
}

void refuse_answer(dialog::program_state& state, std::string_view why) {
  auto& screen = state.machine.screen.text;
  // Copied as values before anything is printed: screen is a reference, and its row and column
  // move with the cursor.
  const int row = screen.row, column = screen.column;
  textio::set_colours(state, 0, 3);
  clear_row(state, refusal_row);
  textio::set_colours(state, 7, 4);
  textio::print(state, {why});
  textio::set_colours(state, 0, 3);
  textio::locate(state, row, column);
}

void accept_answer(dialog::program_state& state) {
  auto& screen = state.machine.screen.text;
  // A row that is already blank needs no clearing, so neither the screen nor the cursor is
  // touched.
  if (platform::row_text(screen, refusal_row).find_first_not_of(' ') == std::string::npos) return;
  const int row = screen.row, column = screen.column;
  clear_row(state, refusal_row);
  textio::locate(state, row, column);
}

std::string missing_point_message(const drafting_session& s, std::string_view point_text) {
  if (point_text.empty()) return " Type a point number - try again ";
  return " No point " + std::string(point_text) + " in " + s.source_name + " - try again ";
}

void finish_drawing(drafting_session& s) {
  if (s.drawing.is_open()) end_drawing(s.drawing);
}

void end_drafting(drafting_session& s) {
  // Must come first, because leave does not return. If the ending throws, the menu is not reached
  // from here.
  finish_drawing(s);
  dialog::leave(dialog::next_step::main_menu);
}

}  // namespace quorvel::dxfdraw
