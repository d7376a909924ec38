#include "title/pixel_writer.hpp"

#include <cstddef>

namespace quorvel::title {

namespace {

// First row and row step of interlace passes 0 to 3, from the image's top.
constexpr int pass_offset[4] = {0, 4, 2, 1};
constexpr int pass_step[4] = {8, 8, 4, 2};

// The next interlaced row. A pass whose first row already lies below the
// image (an image of fewer than 5 rows) has no rows and is passed over; when
// the last pass is done, the image is complete.
void next_interlaced_row(pixel_writer& w) {
  w.y += w.row_step;
  while (w.y >= w.bottom_end) {
    if (w.pass == 3) {
      w.finished = true;
      return;
    }
    ++w.pass;
    w.y = w.top + pass_offset[w.pass];
    w.row_step = pass_step[w.pass];
  }
}

void next_row(pixel_writer& w) {
  if (w.interlaced) {
    next_interlaced_row(w);
  } else {
    ++w.y;
  }
  w.x = w.left;
  // Rows below the screen never show. An interlaced image is only done with
  // the screen in its last pass: rows of the earlier passes below the screen
  // still come before the rows of the later passes.
  if (w.y >= w.screen->height && (!w.interlaced || w.pass == 3)) w.finished = true;
}

}  // namespace

pixel_writer start_pixel_writer(platform::framebuffer& screen, int left, int top, int width,
                                int height, bool interlaced) {
  pixel_writer w;
  w.screen = &screen;
  w.left = left;
  w.top = top;
  w.right_end = left + width;
  w.bottom_end = top + height;
  w.interlaced = interlaced;
  w.x = left;
  w.y = top;
  return w;
}

void write_pixel(pixel_writer& w, std::uint8_t v) {
  if (w.finished) return;
  platform::framebuffer& fb = *w.screen;
  if (w.x < fb.width && w.y < fb.height) {
    auto offset = static_cast<std::size_t>(fb.width) * static_cast<std::size_t>(w.y) +
                  static_cast<std::size_t>(w.x);
    if (offset < fb.pixels.size()) fb.pixels[offset] = v;
  }
  ++w.x;
  // An image of no width has no rows to fill: every pixel ends one.
  if (w.x >= w.right_end) next_row(w);
}

}  // namespace quorvel::title
