#include "terminal/terminal_colours.hpp"

#include <array>

namespace quorvel::terminal {

using platform::rgb8;
using platform::text_palette;

namespace {

constexpr std::array<int, 6> cube_levels{0, 95, 135, 175, 215, 255};

int distance2(rgb8 a, rgb8 b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// A rough brightness, enough to tell which of two DOS colours is lighter.
int brightness(int dos_colour) {
  const rgb8& c = text_palette[static_cast<std::size_t>(dos_colour & 15)];
  return 299 * c.r + 587 * c.g + 114 * c.b;
}

// Pure black is sent as 0x010101: direct-colour terminals read numbers
// below 8 as ANSI colours, which a theme may change.
int packed_rgb(int dos_colour) {
  const rgb8& c = text_palette[static_cast<std::size_t>(dos_colour & 15)];
  int packed = (c.r << 16) | (c.g << 8) | c.b;
  return packed < 8 ? 0x010101 : packed;
}

}  // namespace

colour_depth depth_for_colour_count(int colours) {
  if (colours >= 0x1000000) return colour_depth::direct_rgb;
  if (colours >= 256) return colour_depth::xterm_256;
  if (colours >= 16) return colour_depth::sixteen;
  if (colours >= 8) return colour_depth::eight;
  return colour_depth::none;
}

rgb8 xterm_colour(int index) {
  if (index >= 232) {
    auto v = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {v, v, v};
  }
  int i = index - 16;
  auto level = [](int step) {
    return static_cast<std::uint8_t>(cube_levels[static_cast<std::size_t>(step)]);
  };
  return {level(i / 36), level(i / 6 % 6), level(i % 6)};
}

int nearest_xterm_colour(rgb8 colour) {
  int best = 16;
  int best_distance = distance2(colour, xterm_colour(16));
  for (int index = 17; index <= 255; ++index) {
    int d = distance2(colour, xterm_colour(index));
    if (d < best_distance) {
      best = index;
      best_distance = d;
    }
  }
  return best;
}

namespace {

// The 256-colour index of each of the 16 text colours, found once: a
// screen presents thousands of cells.
int xterm_colour_of(int dos_colour) {
  static const std::array<int, 16> nearest = [] {
    std::array<int, 16> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = nearest_xterm_colour(text_palette[i]);
    return table;
  }();
  return nearest[static_cast<std::size_t>(dos_colour & 15)];
}

}  // namespace

int ansi_colour(int dos_colour) {
  static constexpr std::array<int, 8> dos_to_ansi{0, 4, 2, 6, 1, 5, 3, 7};
  return dos_to_ansi[static_cast<std::size_t>(dos_colour & 7)] + (dos_colour & 8);
}

cell_style style_for(int dos_fg, int dos_bg, colour_depth depth) {
  dos_fg &= 15;
  dos_bg &= 15;
  switch (depth) {
    case colour_depth::direct_rgb: return {packed_rgb(dos_fg), packed_rgb(dos_bg)};
    case colour_depth::xterm_256: return {xterm_colour_of(dos_fg), xterm_colour_of(dos_bg)};
    case colour_depth::sixteen: return {ansi_colour(dos_fg), ansi_colour(dos_bg)};
    case colour_depth::eight:
      return {ansi_colour(dos_fg & 7), ansi_colour(dos_bg & 7), (dos_fg & 8) != 0};
    case colour_depth::none: break;
  }
  // Without colours, a cell lighter behind than in front is shown reversed,
  // so that dark-on-light items still stand apart from light-on-dark ones;
  // the bright colours above dark grey are bold.
  return {-1, -1, dos_fg > 8, brightness(dos_bg) > brightness(dos_fg)};
}

}  // namespace quorvel::terminal
