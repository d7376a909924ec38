#pragma once
// One drawing of the screen plot: the PTS file's points as circles on the
// 640x350 screen, joined in file order when the line switch is on, with the
// key line and, on the first drawing, the point count.

#include <string>

#include "core/program_state.hpp"

namespace quorvel::plot {

// What the keys change; set afresh each time the viewer takes a file.
struct view_parameters {
  double screen_ratio = 0.75;  // vertical scale relative to the horizontal one
  float zoom = 1;              // screen units per file unit
  float pan_right = 10;        // added to every easting before zooming
  float pan_up = 0;            // added to every northing before zooming
  float drawings = 0;          // drawings made since the file was taken
};

// Switches to the 640x350 screen and draws the current PTS file. False,
// with nothing counted, when the file cannot be opened or holds no lines.
bool draw_plot(program_state&, view_parameters&);

// A point's place on the screen, each step rounded to single precision:
// x = (easting + pan_right) x zoom, y = 350 - (northing + pan_up) x zoom x ratio.
// False when a step overflows single precision.
struct screen_point {
  float x = 0, y = 0;
};
bool screen_position(const view_parameters&, float northing, float easting, screen_point& out);

}  // namespace quorvel::plot
