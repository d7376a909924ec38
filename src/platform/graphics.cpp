/*
 * Lines, circles and text cells become palette indices in a framebuffer's pixels, stored row after
 * row. draw_line cuts its segment to the screen in floating point before it rounds and steps from
 * pixel to pixel, while draw_circle rounds first and leaves the clipping to plot. Text is copied
 * straight into the pixels, over whatever was drawn beneath its cells. Nothing is kept between
 * calls but the framebuffer itself.
 */
#include "platform/graphics.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/pc_font.hpp"

namespace quorvel::platform {

namespace {

// Pixels off the screen are dropped here, so the ellipse code may step outside it. On a screen 640
// wide, (3, 2) is index 2 * 640 + 3 = 1283.
void plot(framebuffer& fb, int x, int y, std::uint8_t colour) {
  if (x < 0 || y < 0 || x >= fb.width || y >= fb.height) return;
  fb.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(fb.width) +
            static_cast<std::size_t>(x)] = colour;
}

// Cohen-Sutherland on [left, right] x [top, bottom]: an end outside is
// moved onto the edge it crosses, the edge coordinate set exactly, so that
// huge coordinates keep their direction. False when nothing is left.
bool clip_segment(double& x1, double& y1, double& x2, double& y2, double left, double top,
                  double right, double bottom) {
  auto code = [&](double x, double y) {
    return (x < left ? 1 : 0) | (x > right ? 2 : 0) | (y < top ? 4 : 0) | (y > bottom ? 8 : 0);
  };
  int c1 = code(x1, y1), c2 = code(x2, y2);
  // Each round moves one end onto one edge. The limit ends the loop even if rounding keeps an end
  // outside; the last line then decides.
  for (int round = 0; round < 8; ++round) {
    if ((c1 | c2) == 0) return true;
    // Both ends lie beyond the same edge, so nothing is visible. Past this test the ends differ in
    // the coordinate whose difference is divided by below, so it is not zero.
    if ((c1 & c2) != 0) return false;
    int out = c1 != 0 ? c1 : c2;
    double x, y;
    if (out & 4) {
      x = x1 + (x2 - x1) * ((top - y1) / (y2 - y1));
      y = top;
    } else if (out & 8) {
      x = x1 + (x2 - x1) * ((bottom - y1) / (y2 - y1));
      y = bottom;
    } else if (out & 1) {
      y = y1 + (y2 - y1) * ((left - x1) / (x2 - x1));
      x = left;
    } else {
      y = y1 + (y2 - y1) * ((right - x1) / (x2 - x1));
      x = right;
    }
    if (out == c1) {
      x1 = x, y1 = y, c1 = code(x1, y1);
    } else {
      x2 = x, y2 = y, c2 = code(x2, y2);
    }
  }
  return (c1 | c2) == 0;
}

// The pixel of a clipped coordinate: nearest, halves to even.
int pixel(double v, int limit) { return std::clamp(static_cast<int>(std::nearbyint(v)), 0, limit); }

void plot_four(framebuffer& fb, int cx, int cy, int dx, int dy, std::uint8_t colour) {
  plot(fb, cx + dx, cy + dy, colour);
  plot(fb, cx - dx, cy + dy, colour);
  plot(fb, cx + dx, cy - dy, colour);
  plot(fb, cx - dx, cy - dy, colour);
}

// Midpoint ellipse of integer radii around an integer centre.
void midpoint_ellipse(framebuffer& fb, int cx, int cy, int rx, int ry, std::uint8_t colour) {
  // A flat ellipse is a straight stroke. With ry = 0 the loops below would plot the centre alone.
  if (rx == 0 || ry == 0) {
    for (int dx = -rx; dx <= rx; ++dx) plot(fb, cx + dx, cy, colour);
    for (int dy = -ry; dy <= ry; ++dy) plot(fb, cx, cy + dy, colour);
    return;
  }
  const long long rx2 = static_cast<long long>(rx) * rx, ry2 = static_cast<long long>(ry) * ry;
  long long x = 0, y = ry;
  // Region 1: the slope is below 1; 4 times the decision value.
  long long d = 4 * ry2 - 4 * rx2 * ry + rx2;
  // With rx = ry = 2 this loop plots (0, 2) and (1, 2), and region 2 goes on with (2, 1) and (2,
  // 0), each mirrored into four.
  while (ry2 * x < rx2 * y) {
    plot_four(fb, cx, cy, static_cast<int>(x), static_cast<int>(y), colour);
    if (d >= 0) {
      --y;
      d -= 8 * rx2 * y;
    }
    ++x;
    d += 4 * ry2 * (2 * x + 1);
  }
  // Region 2: the slope is above 1; 4 times the decision value at (x + 1/2, y - 1).
  d = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
  while (y >= 0) {
    plot_four(fb, cx, cy, static_cast<int>(x), static_cast<int>(y), colour);
    if (d <= 0) {
      ++x;
      d += 8 * ry2 * x;
    }
    --y;
    d += 4 * rx2 * (1 - 2 * y);
  }
}

}  // namespace

void set_background_colour(framebuffer& fb, int colour) {
  // Only the low four bits count, so 17 gives colour 1. The shift brings a channel from 8 bits to
  // 6: 255 becomes 63.
  const rgb8& c = text_palette[static_cast<std::size_t>(colour & 15)];
  fb.palette[0] = {static_cast<std::uint8_t>(c.r >> 2), static_cast<std::uint8_t>(c.g >> 2),
                   static_cast<std::uint8_t>(c.b >> 2)};
}

double circle_aspect(const framebuffer& fb) {
  if (fb.width <= 0 || fb.height <= 0) return 1;
  return 4.0 / 3.0 * double(fb.height) / double(fb.width);
}

void draw_line(framebuffer& fb, double x1, double y1, double x2, double y2, std::uint8_t colour) {
  if (fb.width <= 0 || fb.height <= 0) return;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  // Everything that rounds onto the screen is kept.
  if (!clip_segment(x1, y1, x2, y2, -0.5, -0.5, fb.width - 0.5, fb.height - 0.5)) return;
  // A value on the edge, such as 639.5, rounds to 640, and the clamp brings it back to 639.
  int ax = pixel(x1, fb.width - 1), ay = pixel(y1, fb.height - 1);
  int bx = pixel(x2, fb.width - 1), by = pixel(y2, fb.height - 1);
  int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
  int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  // From (0, 0) to (4, 2) err starts at 4 - 2 = 2, and the pixels are (0, 0), (1, 1), (2, 1), (3,
  // 2) and (4, 2).
  int err = dx + dy;
  for (;;) {
    plot(fb, ax, ay, colour);
    if (ax == bx && ay == by) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ax += sx;
    }
    if (e2 <= dx) {
      err += dx;
      ay += sy;
    }
  }
}

void draw_circle(framebuffer& fb, double x, double y, int radius, double aspect,
                 std::uint8_t colour) {
  if (radius < 0 || !(aspect > 0) || !std::isfinite(aspect)) return;
  int rx = radius, ry = radius;
  // The larger radius stays as given and the other shrinks: radius 100 is 100 across and 73 up at
  // aspect 0.729, 50 across and 100 up at aspect 2.
  if (aspect < 1)
    ry = static_cast<int>(std::lround(radius * aspect));
  else
    rx = static_cast<int>(std::lround(radius / aspect));
  // A centre so far off that no part reaches the screen is not drawn.
  if (!(x >= -rx - 1.0 && x <= fb.width + rx + 1.0 && y >= -ry - 1.0 && y <= fb.height + ry + 1.0))
    return;
  midpoint_ellipse(fb, static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)), rx,
                   ry, colour);
}

void draw_text_into_picture(display& d) {
  if (d.mode != display_mode::graphics_640x350) return;
  framebuffer& fb = d.graphics;
  const pc_font& font = screen_font();
  // A cell is no taller than its share of the picture, so the last text row stays inside; a taller
  // font loses its bottom lines.
  const int cell_width = 8, cell_height = std::min(font.height, fb.height / text_rows);
  if (fb.width < text_columns * cell_width) return;
  for (int row = 1; row <= text_rows; ++row) {
    for (int column = 1; column <= text_columns; ++column) {
      const cell& c = cell_at(d.text, row, column);
      // The picture stays visible in such a cell. Any other cell writes all its pixels, with 0
      // where the glyph has none.
      if (c.see_through) continue;
      auto glyph = glyph_rows(font, c.ch < 32 ? U' ' : c.ch);
      for (int gy = 0; gy < cell_height; ++gy) {
        std::uint8_t bits = glyph[static_cast<std::size_t>(gy)];
        std::uint8_t* out = &fb.pixels[static_cast<std::size_t>(
            ((row - 1) * cell_height + gy) * fb.width + (column - 1) * cell_width)];
        // The highest bit is the leftmost pixel: 0x81 lights the first and the last of the eight.
        for (int gx = 0; gx < cell_width; ++gx) out[gx] = (bits & (0x80 >> gx)) ? c.fg : 0;
      }
    }
  }
}

}  // namespace quorvel::platform
