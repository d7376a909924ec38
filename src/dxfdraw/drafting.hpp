#pragma once
// The drafting command (menu key "p"): a DXF drawing of a PTS file with
// every point annotated, then lines, curves and layer changes typed by
// point number until "Q".
//
// Screen, rows 3 to 24: 3 the source and its line count; 4 the target
// name; 5 the scale; 6 to 13 the help box; 15 the current layer; 17 the
// from and to points; 19 the prompts; 21 and 22 the curve direction; 23
// why a point answer was not taken; 24 the radii message.
//
// Files: srcbak.bak (a copy of the source, replaced each run) and NAME.DXF,
// which gets its end lines however the command ends: Q, an empty P.T.
// answer, the radii check, a failure. The points are looked up in memory;
// no index file is written.

#include "dialog/program_state.hpp"
#include "dxfdraw/drafting_session.hpp"
#include "dxfdraw/drafting_values.hpp"

namespace quorvel::dxfdraw {

dialog::next_step run_drafting(dialog::program_state&, drafting_values&);

enum class point_command {
  point,      // the text is a point number of the source
  quit,       // Q: the normal end
  new_layer,  // N: a layer was chosen; the next line starts afresh
  curve,      // *N: an ARC was drawn; the point text holds the P.T. text
  again,      // not taken (a point the source lacks, a curve refused): ask again
};

// Looks at the first character of an answer at a point prompt (Q, N or *,
// either case) and does the command; a plain number is checked against the
// source.
point_command check_point_command(dialog::program_state&, drafting_session&);

}  // namespace quorvel::dxfdraw
