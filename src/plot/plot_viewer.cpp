#include "plot/plot_viewer.hpp"

namespace quorvel::plot {

// Not built yet: back to the main menu.
next_step plot_file(program_state&) { return next_step::main_menu; }

}  // namespace quorvel::plot
