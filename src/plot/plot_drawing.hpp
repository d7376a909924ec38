#pragma once
// One drawing of the screen plot: the PTS file's points as circles on the
// 640x350 screen, joined in file order when the line switch is on, with the
// key line and, on the first drawing, the point count.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// The points of the file as the drawing uses them: relative to the first
// record (which itself stands at 0.1, 0.1), records that failed to read left
// out. Kept from one drawing to the next while the file stays as it was, so
// that a key redraws without reading the file again.
struct plot_points {
  std::string name;                       // as typed
  std::filesystem::path path;             // the file read
  std::uintmax_t size = 0;                // and its size and time when read
  std::filesystem::file_time_type written{};
  float record_count = 0;                 // lines of the file
  std::vector<float> northing, easting;   // reduced to the origin
};

// Switches to the 640x350 screen and draws the current PTS file. False,
// with nothing counted, when the file cannot be opened or holds no lines.
bool draw_plot(program_state&, view_parameters&, plot_points&);

// A point's place on the screen, each step rounded to single precision:
// x = (easting + pan_right) x zoom, y = 350 - (northing + pan_up) x zoom x ratio.
// False when a step overflows single precision.
struct screen_point {
  float x = 0, y = 0;
};
bool screen_position(const view_parameters&, float northing, float easting, screen_point& out);

}  // namespace quorvel::plot
