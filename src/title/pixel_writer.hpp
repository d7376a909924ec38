#pragma once
// Where decoded pixels go: the one place that stores into the framebuffer.
// It follows the image's rows (sequential or in the four interlace passes),
// clips to the screen and says when nothing more can be seen.

#include <cstdint>

#include "platform/display.hpp"

namespace quorvel::title {

struct pixel_writer {
  platform::framebuffer* screen = nullptr;
  int left = 0, top = 0;
  int right_end = 0;   // left + width
  int bottom_end = 0;  // top + height
  bool interlaced = false;
  int pass = 0;           // interlace pass, 0 to 3
  int row_step = 8;       // interlace row step of the pass
  int x = 0, y = 0;       // where the next pixel goes
  bool finished = false;  // no later pixel can show; further pixels are dropped
};

pixel_writer start_pixel_writer(platform::framebuffer&, int left, int top, int width, int height,
                                bool interlaced);

// Stores v at (x, y) when that lies on the screen, then moves on.
void write_pixel(pixel_writer&, std::uint8_t v);

}  // namespace quorvel::title
