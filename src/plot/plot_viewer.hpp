#pragma once
// The screen plot of a PTS file: its points drawn on the 640x350 graphics
// screen, moved, zoomed and joined by single keys.

#include "dialog/program_state.hpp"
#include "plot/plot_values.hpp"

namespace quorvel::plot {

// The "v" key: asks for the PTS file, then shows it; ends in the main menu.
// The line switch is the session's, kept from one viewing to the next.
dialog::next_step plot_viewer(dialog::program_state&, plot_values&);

// The plot viewer on the current PTS file name, entered without asking for
// a file (after a field conversion).
dialog::next_step plot_file(dialog::program_state&, plot_values&);

}  // namespace quorvel::plot
