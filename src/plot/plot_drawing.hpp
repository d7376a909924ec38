#pragma once
// One drawing of the screen plot on the display: the 640x350 screen made
// ready, the PTS file's points drawn (plot_job.hpp), the key line and, on
// the first drawing, the point count.

#include <optional>

#include "core/program_state.hpp"
#include "plot/plot_job.hpp"
#include "plot/plot_values.hpp"
#include "textio/file_error.hpp"

namespace quorvel::plot {

// Switches to the 640x350 screen and draws the current PTS file. Nothing
// is counted when the file cannot be read or holds no lines: the failure
// (empty for a file without lines) is the result.
std::optional<textio::file_error> draw_plot(program_state&, const plot_values&, view_parameters&,
                                            plot_points&);

}  // namespace quorvel::plot
