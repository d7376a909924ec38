#pragma once
// One drawing of the screen plot on a display: the 640x350 screen made
// ready, the PTS file's points drawn (plot_job.hpp), the key line and, on
// the first drawing, the point count. The viewer draws on the user's
// screen; the picture job (picture_job.hpp) on a display of its own.

#include <optional>
#include <string_view>

#include "core/job.hpp"
#include "plot/plot_job.hpp"
#include "plot/plot_values.hpp"
#include "textio/disk.hpp"
#include "textio/file_error.hpp"
#include "textio/io_state.hpp"

namespace quorvel::plot {

// Switches to the 640x350 screen and draws the PTS file. Nothing is counted
// when the file cannot be read or holds no lines: the failure (empty for a
// file without lines) is the result.
std::optional<textio::file_error> draw_plot(textio::io_state& screen, textio::disk&,
                                            std::string_view pts_name, const plot_values&,
                                            view_parameters&, plot_points&, core::job_listener&);

}  // namespace quorvel::plot
