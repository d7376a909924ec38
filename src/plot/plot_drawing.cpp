#include "plot/plot_drawing.hpp"

#include <cmath>

#include "platform/graphics.hpp"
#include "platform/dos_names.hpp"
#include "points/pts_file.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/number_parse.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"

namespace quorvel::plot {

namespace {

using textio::line_end;

constexpr int plot_file_number = 1;
constexpr int circle_radius = 3;
constexpr std::uint8_t circle_colour = 1;
constexpr std::uint8_t line_colour = 8;
constexpr std::string_view key_line =
    "Pan [L]t-Rt  Pan [U]p-Dn  [Z]oom  [D]raw Lines  [A]dj Ratio          [M]ain Menu";

// Counts the lines of the open file and goes back to its start: the
// count of a second opening, without reading the file twice from disk.
float count_and_rewind(program_state& state) {
  double count = 0;
  while (!textio::at_end_of_file(state, plot_file_number)) {
    textio::read_line(state, plot_file_number);
    count += 1;
  }
  textio::file_for(state, plot_file_number).position = 0;
  return textio::to_single(count);
}

void read_points(program_state& state, plot_points& points) {
  points.northing.clear();
  points.easting.clear();
  points::plot_record rec;
  float origin_northing = 0, origin_easting = 0;
  bool first = true;
  while (!textio::at_end_of_file(state, plot_file_number)) {
    if (!points::read_plot_record(state, plot_file_number, rec)) continue;
    float northing = 0.1f, easting = 0.1f;
    if (first) {
      origin_northing = rec.northing;
      origin_easting = rec.easting;
      first = false;
    } else {
      northing = rec.northing - origin_northing;
      easting = rec.easting - origin_easting;
    }
    // A difference that overflows single precision is a failed read.
    if (!std::isfinite(northing) || !std::isfinite(easting)) continue;
    points.northing.push_back(northing);
    points.easting.push_back(easting);
  }
}

// Reads the file unless the points already hold it as it is on disk; false
// when it cannot be opened or holds no lines.
bool load_points(program_state& state, plot_points& points) {
  const std::string& name = state.current_pts_name;
  auto path = platform::find_existing(name);
  std::error_code ec;
  if (path && name == points.name && *path == points.path && points.record_count > 0) {
    auto size = std::filesystem::file_size(*path, ec);
    auto written = std::filesystem::last_write_time(*path, ec);
    if (!ec && size == points.size && written == points.written) return true;
  }
  points = plot_points{};
  try {
    textio::open_file(state, name, plot_file_number, textio::file_mode::input);
  } catch (const textio::basic_error&) {
    return false;
  }
  points.record_count = count_and_rewind(state);
  if (points.record_count > 0) read_points(state, points);
  textio::close_file(state, plot_file_number);
  if (points.record_count == 0) return false;
  if (path) {
    points.name = name;
    points.path = *path;
    points.size = std::filesystem::file_size(*path, ec);
    points.written = std::filesystem::last_write_time(*path, ec);
    if (ec) points.path.clear();
  }
  return true;
}

// Draws the points in pairs: a first point P joined to the previous pair's
// second point Q when that Q lies below the top edge, each Q joined to its
// own P.
void draw_points(program_state& state, const view_parameters& view, const plot_points& points) {
  platform::framebuffer& fb = state.machine.screen.graphics;
  const double aspect = platform::circle_aspect(fb);
  const bool lines = state.plot.lines_on;
  bool next_is_p = true;
  screen_point p, previous_q;  // the first pair's previous Q counts as y 0
  for (std::size_t i = 0; i < points.northing.size(); ++i) {
    screen_point here;
    // A point that overflows on the way to the screen is a failed read.
    if (!screen_position(view, points.northing[i], points.easting[i], here)) continue;
    platform::draw_circle(fb, here.x, here.y, circle_radius, aspect, circle_colour);
    if (next_is_p) {
      if (lines && previous_q.y > 0)
        platform::draw_line(fb, here.x, here.y, previous_q.x, previous_q.y, line_colour);
      p = here;
    } else {
      if (lines) platform::draw_line(fb, here.x, here.y, p.x, p.y, line_colour);
      previous_q = here;
    }
    next_is_p = !next_is_p;
  }
}

}  // namespace

bool screen_position(const view_parameters& view, float northing, float easting,
                     screen_point& out) {
  float across = easting + view.pan_right;
  float x = across * view.zoom;
  float up = northing + view.pan_up;
  float zoomed = up * view.zoom;
  double scaled = double(zoomed) * view.screen_ratio;
  if (!std::isfinite(x) || !std::isfinite(zoomed) || !std::isfinite(scaled)) return false;
  try {
    float ratioed = textio::to_single(scaled);
    float y = 350.0f - ratioed;
    if (!std::isfinite(y)) return false;
    out = {x, y};
    return true;
  } catch (const textio::basic_error&) {
    return false;
  }
}

bool draw_plot(program_state& state, view_parameters& view, plot_points& points) {
  platform::display& screen = state.machine.screen;
  platform::set_mode(screen, platform::display_mode::graphics_640x350);
  textio::clear_screen(state);
  textio::set_colours(state, 8, 7);
  platform::set_background_colour(screen.graphics, 7);

  if (!load_points(state, points)) return false;
  view.drawings += 1;
  draw_points(state, view, points);

  textio::set_colours(state, 4, 7);
  textio::print(state, {key_line, line_end});
  if (view.drawings < 2) {
    textio::set_colours(state, 5, 7);
    textio::print(state,
                  {" ", state.current_pts_name, " contains", points.record_count, "points.", line_end});
  }
  return true;
}

}  // namespace quorvel::plot
