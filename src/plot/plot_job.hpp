#pragma once
// The points of a PTS file drawn into the 640x350 framebuffer, each as a
// circle of radius 3 in colour 1, joined in file order by lines of colour 8
// when the line switch is on. With the view on entry (ratio 0.75, zoom 1,
// pan 10 right, 0 up):
//
//   1,5000,3000,10,A   the origin, drawn at 0.1, 0.1  ->  (10.1, 349.925)
//   2,5100,3000,10,B   100 north of it                ->  (10.1, 274.925)
//   3,5100,3200,10,C   and 200 east                   ->  (210.1, 274.925)
//
// Read in pairs: each pair's second point is joined to its first (2 to 1),
// each first point to the previous pair's second when that lies below the
// top edge, y above 0 (3 to 2). A record that cannot be read, or whose
// place overflows single precision, is left out and takes no part in the
// pairing. Nothing is cleared: the picture is drawn over what is there.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/job.hpp"
#include "platform/display.hpp"
#include "plot/plot_values.hpp"
#include "textio/disk.hpp"
#include "textio/file_error.hpp"

namespace quorvel::plot {

// What the keys change; set afresh each time the viewer takes a file.
struct view_parameters {
  double screen_ratio = 0.75;  // vertical scale relative to the horizontal one
  float zoom = 1;              // screen units per file unit
  float pan_right = 10;        // added to every easting before zooming
  float pan_up = 0;            // added to every northing before zooming
  float drawings = 0;          // drawings made since the file was taken
};

// The points of the file as the drawing uses them: relative to the first
// record (which itself stands at 0.1, 0.1), records that failed to read left
// out. Kept from one drawing to the next while the file stays as it was, so
// that a key redraws without reading the file again.
struct plot_points {
  std::string name;                // as given
  textio::file_identity identity;  // the file read, and its size and time then
  std::uintmax_t size = 0;
  std::int64_t modified_ns = 0;
  float record_count = 0;                // lines of the file
  std::vector<float> northing, easting;  // reduced to the origin
};

struct plot_result {
  std::optional<textio::file_error> failure;  // the file could not be read: nothing drawn
  float record_count = 0;                     // lines of the file; 0: nothing drawn
};

// Reads the file into the points unless they hold it already, as it is on
// disk; the failure when it cannot be read (the points then empty).
// Progress is told in bytes of the file while it is read.
std::optional<textio::file_error> read_plot_points(textio::disk&, std::string_view pts_name,
                                                   plot_points&, core::job_listener&);

// Draws the file into the framebuffer, reading it as read_plot_points does.
plot_result draw_pts_plot(textio::disk&, std::string_view pts_name, const view_parameters&,
                          const plot_values&, plot_points&, platform::framebuffer&,
                          core::job_listener&);

// A point's place on the screen, each step rounded to single precision:
// x = (easting + pan_right) x zoom, y = 350 - (northing + pan_up) x zoom x ratio.
// False when a step overflows single precision.
struct screen_point {
  float x = 0, y = 0;
};
bool screen_position(const view_parameters&, float northing, float easting, screen_point& out);

// Whether fewer than half of the points have their centre on the screen in
// the view: a first point at a corner of the job hides most of it.
bool hides_most(const view_parameters&, const plot_points&);

// The view that shows every point at the largest zoom, centred, clear of
// the two text rows at the top and of the edges, at the view's vertical
// ratio (its other values are kept):
//
//   points 0.1,0.1 and 1000.1,1000.1 at ratio 0.75  ->  zoom 0.408 (306
//   pixels from y 36 to 342 for 750 of northing at the ratio), the centres
//   at x 116 and 524, y 342 and 36
//
// A single place (or points on one line) gets the zoom the other extent
// allows, or 1.
view_parameters fitted_view(const view_parameters&, const plot_points&);

}  // namespace quorvel::plot
