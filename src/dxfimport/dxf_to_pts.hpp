#pragma once
// Main menu key "d": the points of a DXF drawing (each POINT, LINE start
// and CIRCLE centre once) numbered into a PTS file, a column file and a
// numbering drawing to lay over the source.

#include "dialog/program_state.hpp"
#include "dxfimport/dxf_import_values.hpp"

namespace quorvel::dxfimport {

dialog::next_step dxf_to_pts(dialog::program_state&, dxf_import_values&);

}  // namespace quorvel::dxfimport
