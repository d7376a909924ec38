#include <gtest/gtest.h>

#include "terminal/terminal_colours.hpp"

namespace quorvel::terminal {

using platform::rgb8;
using platform::text_palette;
namespace {

TEST(TerminalColours, XtermPaletteCubeAndGreys) {
  struct entry {
    int index;
    rgb8 rgb;
  };
  const entry entries[] = {
      {16, {0, 0, 0}},     {21, {0, 0, 255}},   {52, {95, 0, 0}},
      {130, {175, 95, 0}}, {196, {255, 0, 0}},  {231, {255, 255, 255}},
      {232, {8, 8, 8}},    {240, {88, 88, 88}}, {255, {238, 238, 238}},
  };
  for (const entry& e : entries) {
    SCOPED_TRACE(e.index);
    rgb8 got = xterm_colour(e.index);
    EXPECT_EQ(got.r, e.rgb.r);
    EXPECT_EQ(got.g, e.rgb.g);
    EXPECT_EQ(got.b, e.rgb.b);
  }
}

// Worked out by hand: AA (170) lies nearest the cube level 175, 55 (85)
// nearest 95; the greys AAAAAA and 555555 sit closer to the grey ramp
// (168 and 88) than to the cube (175 and 95).
TEST(TerminalColours, DosColoursTakeTheirNearestXtermEntries) {
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int dos = 0; dos < 16; ++dos) {
    SCOPED_TRACE(dos);
    EXPECT_EQ(nearest_xterm_colour(text_palette[static_cast<std::size_t>(dos)]), expected[dos]);
  }
}

TEST(TerminalColours, DosOrderToAnsiOrder) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) {
    SCOPED_TRACE(dos);
    EXPECT_EQ(ansi_colour(dos), expected[dos]);
  }
}

TEST(TerminalColours, DepthFromTheColourCount) {
  const std::pair<int, colour_depth> cases[] = {
      {0, colour_depth::none},          {2, colour_depth::none},
      {8, colour_depth::eight},         {16, colour_depth::sixteen},
      {88, colour_depth::sixteen},      {256, colour_depth::xterm_256},
      {32767, colour_depth::xterm_256}, {0x1000000, colour_depth::direct_rgb},
  };
  for (const auto& [count, depth] : cases) {
    SCOPED_TRACE(count);
    EXPECT_EQ(depth_for_colour_count(count), depth);
  }
}

TEST(TerminalColours, StylesForEachDepth) {
  struct style_case {
    int fg, bg;
    colour_depth depth;
    cell_style expected;
  };
  const style_case cases[] = {
      // The banner and a menu item.
      {11, 3, colour_depth::xterm_256, {87, 37}},
      {8, 7, colour_depth::xterm_256, {240, 248}},
      {11, 3, colour_depth::sixteen, {14, 6}},
      {8, 7, colour_depth::sixteen, {8, 7}},
      // Eight colours: a bright foreground is its dim partner in bold, a
      // bright background its dim partner.
      {14, 1, colour_depth::eight, {3, 4, true}},
      {7, 8, colour_depth::eight, {7, 0}},
      {8, 7, colour_depth::eight, {0, 7, true}},
      {0, 12, colour_depth::eight, {0, 1}},
      // No colours: dark on light is reversed, bright is bold.
      {8, 7, colour_depth::none, {-1, -1, false, true}},
      {7, 8, colour_depth::none, {-1, -1, false, false}},
      {11, 3, colour_depth::none, {-1, -1, true, false}},
      {0, 7, colour_depth::none, {-1, -1, false, true}},
      // Direct colour: black stays clear of the ANSI numbers below 8.
      {15, 0, colour_depth::direct_rgb, {0xFFFFFF, 0x010101}},
      {6, 1, colour_depth::direct_rgb, {0xAA5500, 0x0000AA}},
  };
  for (const style_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fg << " on " << c.bg << " depth " << int(c.depth));
    cell_style got = style_for(c.fg, c.bg, c.depth);
    EXPECT_EQ(got.fg, c.expected.fg);
    EXPECT_EQ(got.bg, c.expected.bg);
    EXPECT_EQ(got.bold, c.expected.bold);
    EXPECT_EQ(got.reverse, c.expected.reverse);
  }
}

}  // namespace
}  // namespace quorvel::terminal
