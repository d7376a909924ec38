/*
 * Prepares the 640x350 graphics screen, has draw_pts_plot put the points on it and prints the text
 * last. The mode, clearing and ground colour come first because the points are drawn over whatever
 * is there. view.drawings goes up only after a successful drawing, and it decides whether the
 * point count is printed.
 */
#include "plot/plot_drawing.hpp"

#include "platform/graphics.hpp"
#include "textio/print.hpp"

namespace quorvel::plot {

namespace {

using textio::line_end;

constexpr std::string_view key_line =
    "Pan [L]t-Rt  Pan [U]p-Dn  [Z]oom  [D]raw Lines  [A]dj Ratio          [M]ain Menu";

}  // namespace

std::optional<textio::file_error> draw_plot(textio::io_state& state, textio::disk& disk,
                                            std::string_view pts_name, const plot_values& values,
                                            view_parameters& view, plot_points& points,
                                            core::job_listener& listener) {
  platform::display& screen = state.machine.screen;
  platform::set_mode(screen, platform::display_mode::graphics_640x350);
  textio::clear_screen(state);
  textio::set_colours(state, 8, 7);
  platform::set_background_colour(screen.graphics, 7);

  plot_result result =
      draw_pts_plot(disk, pts_name, view, values, points, screen.graphics, listener);
  if (result.failure) return result.failure;
  if (result.record_count == 0)
    return textio::file_error{std::string(pts_name), textio::file_step::read,
                              textio::file_cause::empty};
  view.drawings += 1;

  textio::set_colours(state, 4, 7);
  textio::print(state, {key_line, line_end});
  // Tested after the increment: a fresh view arrives with 0 and prints at 1, while one arriving
  // with 1 has reached 2 and does not.
  if (view.drawings < 2) {
    textio::set_colours(state, 5, 7);
    textio::print(state, {" ", pts_name, " contains", result.record_count, "points.", line_end});
  }
  return std::nullopt;
}

}  // namespace quorvel::plot
