#pragma once
// The "p" key of the viewer: the picture on the screen, text included, kept
// as a PNG file (picture_job.hpp), and one line that says where or why not.

#include "dialog/program_state.hpp"

namespace quorvel::plot {

// "Picture saved as site.png", or "Picture not saved: " and the reason.
void save_plot_picture(dialog::program_state&);

}  // namespace quorvel::plot
