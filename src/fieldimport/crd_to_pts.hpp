#pragma once
// Main menu key "c": a .crd coordinate file to a PTS file. Each "@D" point
// line gives the point number (columns 12-15), northing (48-59), easting
// (60-71) and elevation (73-79), copied as text; the line after it is its
// description (columns 12-43, or 14-45 behind ".X"), or "NONAME" when it is
// the next point line. The last point is written only when a line follows it.

#include "core/program_state.hpp"

namespace quorvel::fieldimport {

next_step convert_crd_to_pts(program_state&);

}  // namespace quorvel::fieldimport
