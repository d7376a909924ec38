/*
 * Reads a PTS file into coordinates relative to its first readable record, maps them to the screen
 * through a view and draws circles and joining lines. draw_pts_plot loads through
 * read_plot_points, then draw_points places each point with screen_position. hides_most tests a
 * view with that same mapping, and fitted_view solves it backwards for zoom and pan. The caller
 * owns the plot_points, which carry the loaded file from one call to the next.
 */
#include "plot/plot_job.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/record_converter.hpp"
#include "platform/dos_names.hpp"
#include "platform/graphics.hpp"
#include "points/pts_file.hpp"
#include "textio/errors.hpp"
#include "textio/number_parse.hpp"
#include "textio/text_files.hpp"

namespace quorvel::plot {

namespace {

constexpr int circle_radius = 3;
constexpr std::uint8_t circle_colour = 1;
constexpr std::uint8_t line_colour = 8;

void read_points(textio::input_text& in, plot_points& points, core::job_listener& listener) {
  points::plot_record rec;
  float origin_northing = 0, origin_easting = 0;
  bool first = true;
  long records = 0;
  while (!in.at_end()) {
    core::count_record(records, in, listener);
    // An unreadable record leaves first set, so the origin is the first record that does read.
    if (!points::try_read_record(in, rec)) continue;
    // The 0.1 is for the origin record alone and does not shift the others: a later record at the
    // same place gets 0, 0.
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

// Reads the file unless the points hold it already: the same file,
// unchanged since. Throws file_failure when it cannot be read.
void load_points(textio::disk& disk, std::string_view name, plot_points& points,
                 core::job_listener& listener) {
  platform::file_status st;
  bool on_disk = platform::find_existing(disk.fs(), name, st) && st.known;
  const textio::file_identity id = textio::identity_from(st);
  // A file without lines has record_count 0 and is therefore read again each time.
  if (on_disk && points.record_count > 0 && name == points.name && id == points.identity &&
      st.size == points.size && st.modified_ns == points.modified_ns)
    return;
  // This drops the old name along with the points, so a read that fails, or a file that changes
  // meanwhile, leaves nothing for the next drawing to match.
  points = plot_points{};
  textio::input_text in = textio::open_input(disk, name);
  // The count covers lines that read_points leaves out, so record_count can exceed the number of
  // coordinates. The second pass needs the position back at the start.
  float count = points::count_records(in, listener);
  in.set_position(0);
  read_points(in, points, listener);
  points.record_count = count;
  // Remembered as the file was found before the reading: a change made
  // meanwhile is read at the next drawing.
  if (on_disk && in.identity() == id) {
    points.name = std::string(name);
    points.identity = id;
    points.size = st.size;
    points.modified_ns = st.modified_ns;
  }
}

void draw_points(platform::framebuffer& fb, const view_parameters& view, bool lines,
                 const plot_points& points, core::job_listener& listener) {
  const double aspect = platform::circle_aspect(fb);
  // Points alternate between first and second of a pair, so 1 to 4 are joined 2 to 1, 3 to 2, 4 to
  // 3. A point skipped below does not flip the flag, and the next one takes its place.
  bool next_is_p = true;
  screen_point p, previous_q;  // the first pair's previous Q counts as y 0
  const std::size_t count = points.northing.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i % core::records_between_progress == 0) listener.progress(i, count);
    screen_point here;
    // A point that overflows on the way to the screen is a failed read.
    if (!screen_position(view, points.northing[i], points.easting[i], here)) continue;
    platform::draw_circle(fb, double(here.x), double(here.y), circle_radius, aspect, circle_colour);
    if (next_is_p) {
      if (lines && previous_q.y > 0)
        platform::draw_line(fb, double(here.x), double(here.y), double(previous_q.x),
                            double(previous_q.y), line_colour);
      p = here;
    } else {
      if (lines)
        platform::draw_line(fb, double(here.x), double(here.y), double(p.x), double(p.y),
                            line_colour);
      previous_q = here;
    }
    next_is_p = !next_is_p;
  }
}

// The screen area a fitted view fills: the 640x350 screen but for the two
// rows of text at its top (14 pixels each) and a margin for the circles.
constexpr double fit_left = 8, fit_right = 632, fit_top = 2 * 14 + 8, fit_bottom = 342;

struct extent {
  double low = 0, high = 0;
  double middle() const { return (low + high) / 2; }
  double size() const { return high - low; }
};

// The values must not be empty, as front() is read; fitted_view returns before calling this when
// there are no points.
extent extent_of(const std::vector<float>& values) {
  extent e{double(values.front()), double(values.front())};
  for (float v : values) {
    e.low = std::min(e.low, double(v));
    e.high = std::max(e.high, double(v));
  }
  return e;
}

}  // namespace

bool hides_most(const view_parameters& view, const plot_points& points) {
  std::size_t shown = 0;
  for (std::size_t i = 0; i < points.northing.size(); ++i) {
    screen_point at;
    if (screen_position(view, points.northing[i], points.easting[i], at) && at.x >= 0 &&
        at.x < 640 && at.y >= 0 && at.y < 350)
      ++shown;
  }
  // Exactly half shown is enough: 2 of 4 gives false, 2 of 5 gives true. No points at all gives
  // false.
  return 2 * shown < points.northing.size();
}

view_parameters fitted_view(const view_parameters& view, const plot_points& points) {
  view_parameters fitted = view;
  if (points.northing.empty()) return fitted;
  const extent across = extent_of(points.easting), up = extent_of(points.northing);
  // A negative ratio turns the picture over but needs the same height, so the zoom uses its size
  // and pan_up below its sign.
  const double ratio = std::abs(view.screen_ratio);
  // Infinity stands for no limit yet. Extents of 2000 across and 100 up at ratio 0.75 allow 624 /
  // 2000 = 0.312 and 306 / 75 = 4.08, and the smaller wins. If neither extent sets a limit, the
  // zoom becomes 1.
  double zoom = std::numeric_limits<double>::infinity();
  if (across.size() > 0) zoom = (fit_right - fit_left) / across.size();
  if (up.size() > 0 && ratio > 0)
    zoom = std::min(zoom, (fit_bottom - fit_top) / (up.size() * ratio));
  if (!std::isfinite(zoom) || zoom <= 0 || !std::isfinite(float(zoom))) zoom = 1;
  fitted.zoom = float(zoom);
  // The pans use the zoom as rounded to float, since that is the value screen_position multiplies
  // by.
  const double zoomed = double(fitted.zoom);
  // x = (easting + pan_right) zoom and 350 - y = (northing + pan_up) zoom ratio
  // put each extent's middle at the middle of the area.
  fitted.pan_right = float((fit_left + fit_right) / 2 / zoomed - across.middle());
  // The area's middle is y 189, which is 161 above the bottom at 350. At ratio 0 every point falls
  // on y 350 whatever the pan, so the old pan is kept and no division by zero arises.
  fitted.pan_up =
      view.screen_ratio != 0
          ? float((350 - (fit_top + fit_bottom) / 2) / (zoomed * view.screen_ratio) - up.middle())
          : view.pan_up;
  return fitted;
}

bool screen_position(const view_parameters& view, float northing, float easting,
                     screen_point& out) {
  // Storing each step in its own variable fixes where rounding to single happens; only the ratio
  // is applied in double. out is left untouched when the result is false.
  float across = easting + view.pan_right;
  float x = across * view.zoom;
  float up = northing + view.pan_up;
  float zoomed = up * view.zoom;
  double scaled = double(zoomed) * view.screen_ratio;
  if (!std::isfinite(x) || !std::isfinite(zoomed) || !std::isfinite(scaled)) return false;
  try {
    // scaled can be finite as a double yet too large for a float, as 1e38 x 10 is.
    float ratioed = textio::to_single(scaled);
    float y = 350.0f - ratioed;
    if (!std::isfinite(y)) return false;
    out = {x, y};
    return true;
  } catch (const textio::basic_error&) {
    return false;
  }
}

std::optional<textio::file_error> read_plot_points(textio::disk& disk, std::string_view pts_name,
                                                   plot_points& points,
                                                   core::job_listener& listener) {
  try {
    load_points(disk, pts_name, points, listener);
  } catch (const textio::file_failure& f) {
    // The failure may come after some points were stored, so the partial set is dropped.
    points = plot_points{};
    return f.error();
  }
  return std::nullopt;
}

plot_result draw_pts_plot(textio::disk& disk, std::string_view pts_name,
                          const view_parameters& view, const plot_values& values,
                          plot_points& points, platform::framebuffer& fb,
                          core::job_listener& listener) {
  plot_result result;
  result.failure = read_plot_points(disk, pts_name, points, listener);
  if (result.failure) return result;
  result.record_count = points.record_count;
  // When lines exist but none can be read, the count is still positive: nothing is drawn, yet no
  // failure is reported.
  if (points.record_count > 0) draw_points(fb, view, values.lines_on, points, listener);
  return result;
}

}  // namespace quorvel::plot
