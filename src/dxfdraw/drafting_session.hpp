#pragma once
// The values of one run of the drafting command, and the pieces that the
// drafting loop and the curve construction share: the drawing's end, the
// message for a point the source lacks, the row helpers.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/program_state.hpp"
#include "dxfdraw/dxf_output.hpp"
#include "dxfdraw/point_index.hpp"

namespace quorvel::dxfdraw {

inline constexpr int source_file_number = 1;
inline constexpr int drawing_file_number = 2;  // srcbak.bak while it is copied, then NAME.DXF
inline constexpr std::string_view backup_name = "srcbak.bak";

struct drafting_session {
  std::string source_name;      // as typed, extension included
  std::string dxf_name;         // base name, cut before its first "."
  std::int16_t text_height = 0;  // from the drawing scale
  float line_count = 0;          // lines of the source
  std::string layer_name;        // the current layer, upper case
  std::string point_text;        // the last answer at a point prompt
  double angle_factor = 0;       // 180 / pi, for the curves
  point_index index;
  bool drawing_open = false;     // NAME.DXF is open and has its header

  std::string drawing_name() const { return dxf_name + ".DXF"; }
};

layer_entry current_layer(const program_state&, const drafting_session&);

// Cursor to column 1 of the row, 80 blanks, back to column 1.
void clear_row(program_state&, int row);

// Row 23: why a point answer is not taken (the number as typed), in 7 on 4.
// Cleared by accept_answer, at the next answer that is taken.
void refuse_answer(program_state&, std::string_view why);
void accept_answer(program_state&);
// " No point 99 in site.pts - try again "; an empty text asks for a number.
std::string missing_point_message(const drafting_session&, std::string_view point_text);

// The end lines and the close, so that what was drawn stays a valid
// drawing: the normal end, the radii check, a failure. Nothing when the
// drawing is not open.
void finish_drawing(program_state&, drafting_session&);
// The same on the way to a failure: a drawing that cannot take its end
// lines is closed as it is.
void finish_drawing_after_failure(program_state&, drafting_session&) noexcept;

// The normal end from anywhere in the loop: the drawing finished, every
// file closed, the main menu.
[[noreturn]] void end_drafting(program_state&, drafting_session&);

}  // namespace quorvel::dxfdraw
