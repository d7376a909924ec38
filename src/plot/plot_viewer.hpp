#pragma once
// The screen plot of a PTS file.

#include "core/program_state.hpp"

namespace quorvel::plot {

// The plot viewer on the current PTS file name, entered without asking for
// a file (after a field conversion).
next_step plot_file(program_state&);

}  // namespace quorvel::plot
