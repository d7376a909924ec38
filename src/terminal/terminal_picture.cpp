/*
 * Works out where a picture sits in a grid of cells, and turns palette-indexed pixels into RGB
 * bytes or into characters of two tones. For two tones, drawing_ink or picture_ink first marks the
 * ink pixels, then two_tone_cells samples those marks in four quadrants per cell and picks a
 * character. Nothing is kept between calls.
 */
#include "terminal/terminal_picture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <utility>

namespace quorvel::terminal {

using platform::framebuffer;
using platform::rgb6;

// Tries the full height first and falls back to the full width. For 4:3 in 80x25 cells of aspect
// 0.5, a row needs 2.67 columns, so 25 rows take 67 columns, starting at column 6. In 40x25 the 67
// do not fit, so 40 columns take 15 rows, starting at row 5.
cell_area fit_picture(double picture_aspect, int columns, int rows, double cell_aspect) {
  // Written as !(x > 0) so that NaN is turned away too.
  if (columns <= 0 || rows <= 0 || !(picture_aspect > 0) || !(cell_aspect > 0)) return {};
  // In cells, a picture of aspect a spans a / cell_aspect columns per row.
  double columns_per_row = picture_aspect / cell_aspect;
  int fit_rows = rows;
  int fit_columns = static_cast<int>(std::lround(rows * columns_per_row));
  if (fit_columns > columns) {
    fit_columns = columns;
    fit_rows = static_cast<int>(std::lround(columns / columns_per_row));
  }
  // Rounding can bring a very narrow or flat picture to 0 cells; it keeps at least one.
  fit_columns = std::clamp(fit_columns, 1, columns);
  fit_rows = std::clamp(fit_rows, 1, rows);
  return {(columns - fit_columns) / 2, (rows - fit_rows) / 2, fit_columns, fit_rows};
}

std::uint8_t component_8bit(std::uint8_t component_6bit) {
  int v = std::min<int>(component_6bit, 63);
  // Adding 31, about half of 63, rounds to the nearest: 32 gives 8191 / 63 = 130.
  return static_cast<std::uint8_t>((v * 255 + 31) / 63);
}

std::vector<std::uint8_t> framebuffer_rgb(const framebuffer& fb) {
  std::size_t count = fb.width > 0 && fb.height > 0
                          ? static_cast<std::size_t>(fb.width) * static_cast<std::size_t>(fb.height)
                          : 0;
  std::vector<std::uint8_t> rgb(count * 3, 0);
  // A short pixel buffer is read only to its end; the rest of the output stays zero, which is
  // black.
  std::size_t available = std::min(count, fb.pixels.size());
  for (std::size_t i = 0; i < available; ++i) {
    const rgb6& c = fb.palette[fb.pixels[i]];
    rgb[3 * i] = component_8bit(c.r);
    rgb[3 * i + 1] = component_8bit(c.g);
    rgb[3 * i + 2] = component_8bit(c.b);
  }
  return rgb;
}

namespace {

// Never more than the pixels held, so callers may index them freely. Short data thus gives a short
// ink vector, which two_tone_cells answers with blanks.
std::size_t pixel_count(const framebuffer& fb) {
  if (fb.width <= 0 || fb.height <= 0) return 0;
  return std::min(static_cast<std::size_t>(fb.width) * static_cast<std::size_t>(fb.height),
                  fb.pixels.size());
}

int luminance(const rgb6& c) {
  // The weights add up to 1000, so the result stays within 0 to 255 and can index a histogram of
  // 256.
  return (299 * component_8bit(c.r) + 587 * component_8bit(c.g) + 114 * component_8bit(c.b)) / 1000;
}

// The quadrants of a cell, bits 1 and 2 above (left, right), 4 and 8 below.
char32_t quadrant_character(unsigned quadrants, bool utf8) {
  static constexpr char32_t blocks[16] = {U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛',
                                          U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█'};
  if (utf8) return blocks[quadrants & 15];
  // ASCII marks tell only upper from lower: left and right halves look alike.
  bool upper = (quadrants & 3) != 0, lower = (quadrants & 12) != 0;
  if (quadrants == 15) return U'#';
  if (upper && lower) return U':';
  if (upper) return U'\'';
  return lower ? U'.' : U' ';
}

}  // namespace

std::vector<bool> drawing_ink(const framebuffer& fb) {
  std::size_t count = pixel_count(fb);
  std::array<std::size_t, 256> per_index{};
  for (std::size_t i = 0; i < count; ++i) ++per_index[fb.pixels[i]];
  // Entries of one colour count together.
  rgb6 ground{};
  std::size_t most = 0;
  for (std::size_t index = 0; index < per_index.size(); ++index) {
    std::size_t same = 0;
    for (std::size_t other = 0; other < per_index.size(); ++other)
      if (fb.palette[other] == fb.palette[index]) same += per_index[other];
    // On a tie the colour with the lowest index stays the ground.
    if (same > most) {
      most = same;
      ground = fb.palette[index];
    }
  }
  std::vector<bool> ink(count);
  // Compares colours, not indices, so a pixel that reaches the ground colour through another
  // palette entry is no ink either.
  for (std::size_t i = 0; i < count; ++i) ink[i] = !(fb.palette[fb.pixels[i]] == ground);
  return ink;
}

std::vector<bool> picture_ink(const framebuffer& fb) {
  std::size_t count = pixel_count(fb);
  std::array<std::size_t, 256> histogram{};
  for (std::size_t i = 0; i < count; ++i)
    ++histogram[static_cast<std::size_t>(luminance(fb.palette[fb.pixels[i]]))];
  int median = 0;
  for (std::size_t seen = 0; median < 255; ++median) {
    seen += histogram[static_cast<std::size_t>(median)];
    // Stops at the first level that at least half the pixels do not exceed, so at most half become
    // ink. Levels 10, 10, 200, 200 give median 10 and two ink pixels; a picture of one level gives
    // none.
    if (2 * seen >= count) break;
  }
  std::vector<bool> ink(count);
  for (std::size_t i = 0; i < count; ++i) ink[i] = luminance(fb.palette[fb.pixels[i]]) > median;
  return ink;
}

std::vector<char32_t> two_tone_cells(const std::vector<bool>& ink, int width, int height,
                                     int columns, int rows, ink_rule rule, bool utf8) {
  if (columns <= 0 || rows <= 0) return {};
  auto at = [](int n) { return static_cast<std::size_t>(n); };
  std::vector<char32_t> cells(at(columns) * at(rows), U' ');
  if (width <= 0 || height <= 0 || ink.size() < at(width) * at(height)) return cells;
  // The pixels of part n of count across pixels: from the first up to (not
  // with) the last, at least one.
  auto span = [](int n, int count, int pixels) {
    // The product is taken in long long, as it could overflow an int. Ten pixels in 4 parts split
    // as 0-2, 2-5, 5-7 and 7-10; with fewer pixels than parts, neighbours share a pixel.
    int first = static_cast<int>(static_cast<long long>(n) * pixels / count);
    int last = static_cast<int>(static_cast<long long>(n + 1) * pixels / count);
    first = std::min(first, pixels - 1);
    return std::pair{first, std::max(last, first + 1)};
  };
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      unsigned quadrants = 0;
      for (int q = 0; q < 4; ++q) {
        // q % 2 picks the right half and q / 2 the lower, matching the bit order of
        // quadrant_character: q = 2 is lower left, bit 4.
        auto [x0, x1] = span(2 * column + q % 2, 2 * columns, width);
        auto [y0, y1] = span(2 * row + q / 2, 2 * rows, height);
        std::size_t inked = 0, all = 0;
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x, ++all) inked += ink[at(y) * at(width) + at(x)];
        // Exactly half is not most: 2 inked of 4 does not show.
        bool shows = rule == ink_rule::any ? inked > 0 : 2 * inked > all;
        if (shows) quadrants |= 1u << q;
      }
      cells[at(row) * at(columns) + at(column)] = quadrant_character(quadrants, utf8);
    }
  }
  return cells;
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
  // wcwidth goes by the current locale; its -1 for unprintable characters also ends as "?".
  return ::wcwidth(static_cast<wchar_t>(ch)) == 1 ? ch : U'?';
}

}  // namespace quorvel::terminal
