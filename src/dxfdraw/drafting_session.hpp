#pragma once
// The values of one run of the drafting command, and the pieces that the
// drafting loop and the curve construction share: the drawing's end, the
// message for a point the source lacks, the row helpers.

#include <cstdint>
#include <string>
#include <string_view>

#include "dialog/program_state.hpp"
#include "dxfdraw/drafting_values.hpp"
#include "dxfdraw/dxf_output.hpp"
#include "dxfdraw/point_index.hpp"
#include "textio/text_files.hpp"

namespace quorvel::dxfdraw {

struct drafting_session {
  explicit drafting_session(drafting_values& kept) : values(kept) {}

  drafting_values& values;       // what outlives the run
  std::string source_name;       // as typed, extension included
  std::string dxf_name;          // base name, cut before its first "."
  std::int16_t text_height = 0;  // from the drawing scale
  float line_count = 0;          // lines of the source
  std::string layer_name;        // the current layer, upper case
  std::string point_text;        // the last answer at a point prompt
  double angle_factor = 0;       // 180 / pi, for the curves
  point_index index;
  textio::output_file drawing;  // NAME.DXF, open from its annotations to the end of the run
  // The user has answered since the loading (the first layer name): from
  // then on the drawing is completed and kept however the run ends; before,
  // a run taken away drops it, the old file staying.
  bool answered = false;

  std::string drawing_name() const { return dxf_name + ".DXF"; }
};

layer_entry current_layer(const drafting_session&);

// Cursor to column 1 of the row, 80 blanks, back to column 1.
void clear_row(dialog::program_state&, int row);

// Row 23: why a point answer is not taken (the number as typed), in 7 on 4.
// Cleared by accept_answer, at the next answer that is taken.
void refuse_answer(dialog::program_state&, std::string_view why);
void accept_answer(dialog::program_state&);
// " No point 99 in site.pts - try again "; an empty text asks for a number.
std::string missing_point_message(const drafting_session&, std::string_view point_text);

// The end lines and the drawing put in place, so that what was drawn stays
// a valid drawing: the normal end, the radii check. Nothing when the
// drawing is not open. Throws file_failure.
void finish_drawing(drafting_session&);

// The normal end from anywhere in the loop: the drawing finished, the main
// menu.
[[noreturn]] void end_drafting(drafting_session&);

}  // namespace quorvel::dxfdraw
