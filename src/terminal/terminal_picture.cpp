#include "terminal/terminal_picture.hpp"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace quorvel::terminal {

using platform::framebuffer;
using platform::rgb6;

cell_area fit_picture(double picture_aspect, int columns, int rows, double cell_aspect) {
  if (columns <= 0 || rows <= 0 || !(picture_aspect > 0) || !(cell_aspect > 0)) return {};
  // In cells, a picture of aspect a spans a / cell_aspect columns per row.
  double columns_per_row = picture_aspect / cell_aspect;
  int fit_rows = rows;
  int fit_columns = static_cast<int>(std::lround(rows * columns_per_row));
  if (fit_columns > columns) {
    fit_columns = columns;
    fit_rows = static_cast<int>(std::lround(columns / columns_per_row));
  }
  fit_columns = std::clamp(fit_columns, 1, columns);
  fit_rows = std::clamp(fit_rows, 1, rows);
  return {(columns - fit_columns) / 2, (rows - fit_rows) / 2, fit_columns, fit_rows};
}

std::uint8_t component_8bit(std::uint8_t component_6bit) {
  int v = std::min<int>(component_6bit, 63);
  return static_cast<std::uint8_t>((v * 255 + 31) / 63);
}

std::vector<std::uint8_t> framebuffer_rgb(const framebuffer& fb) {
  std::size_t count = fb.width > 0 && fb.height > 0
                          ? static_cast<std::size_t>(fb.width) * static_cast<std::size_t>(fb.height)
                          : 0;
  std::vector<std::uint8_t> rgb(count * 3, 0);
  std::size_t available = std::min(count, fb.pixels.size());
  for (std::size_t i = 0; i < available; ++i) {
    const rgb6& c = fb.palette[fb.pixels[i]];
    rgb[3 * i] = component_8bit(c.r);
    rgb[3 * i + 1] = component_8bit(c.g);
    rgb[3 * i + 2] = component_8bit(c.b);
  }
  return rgb;
}

bool same_picture(const framebuffer& a, const framebuffer& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels &&
         a.palette == b.palette;
}

char32_t shown_character(char32_t ch, bool utf8_terminal) {
  if (ch < 32 || (ch >= 0x80 && ch < 0xA0)) return U' ';
  if (ch == 127) return utf8_terminal ? U'\u2302' : U'?';
  if (ch < 127) return ch;
  if (!utf8_terminal) return U'?';
  return ::wcwidth(static_cast<wchar_t>(ch)) == 1 ? ch : U'?';
}

}  // namespace quorvel::terminal
