#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/terminal_picture.hpp"

namespace quorvel::terminal {

using platform::cell;
using platform::framebuffer;
namespace {

// The expected area is left, top, columns, rows, and cell_aspect is a cell's width over its
// height. In 80x60 with cells of 0.5 the full width needs 80 * 0.5 / (4/3) = 30 rows, so 15 stay
// blank above.
TEST(TerminalPicture, FitKeepsTheMonitorShapeAndCentres) {
  struct fit_case {
    double aspect;
    int columns, rows;
    double cell_aspect;
    cell_area expected;
  };
  const fit_case cases[] = {
      // 4:3 in cells of 1:2 takes 8/3 columns per row: 25 rows give 66.7,
      // rounded to 67, centred in 80 with 6 blank columns on the left.
      {monitor_aspect, 80, 25, 0.5, {6, 0, 67, 25}},
      {monitor_aspect, 200, 30, 0.5, {60, 0, 80, 30}},
      // A narrow terminal: the width limits, rows are centred.
      {monitor_aspect, 80, 60, 0.5, {0, 15, 80, 30}},
      {monitor_aspect, 80, 24, 16.0 / 32.0, {8, 0, 64, 24}},
      {monitor_aspect, 80, 25, 1.0, {23, 0, 33, 25}},
      {1.0, 10, 10, 1.0, {0, 0, 10, 10}},
      // A tiny terminal still gets a cell.
      {monitor_aspect, 1, 1, 0.5, {0, 0, 1, 1}},
      // Nothing to fit into.
      {monitor_aspect, 0, 25, 0.5, {}},
      {monitor_aspect, 80, 25, 0.0, {}},
  };
  for (const fit_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << " cell " << c.cell_aspect);
    cell_area got = fit_picture(c.aspect, c.columns, c.rows, c.cell_aspect);
    EXPECT_EQ(got.left, c.expected.left);
    EXPECT_EQ(got.top, c.expected.top);
    EXPECT_EQ(got.columns, c.expected.columns);
    EXPECT_EQ(got.rows, c.expected.rows);
  }
}

TEST(TerminalPicture, SixBitComponentsSpreadOverEightBits) {
  const std::pair<int, int> cases[] = {{0, 0},    {1, 4},    {21, 85},  {32, 130}, {42, 170},
                                       {62, 251}, {63, 255}, {64, 255}, {255, 255}};
  for (const auto& [six, eight] : cases) {
    SCOPED_TRACE(six);
    EXPECT_EQ(component_8bit(static_cast<std::uint8_t>(six)), eight);
  }
}

TEST(TerminalPicture, FramebufferBecomesRgbThroughThePalette) {
  framebuffer fb;
  fb.width = 3;
  fb.height = 2;
  fb.palette[0] = {0, 0, 0};
  fb.palette[1] = {63, 0, 21};
  fb.palette[200] = {10, 42, 63};
  fb.pixels = {1, 0, 200, 200, 1, 0};
  const std::vector<std::uint8_t> expected{255, 0,   85,  0,   0, 0,  40, 170, 255,
                                           40,  170, 255, 255, 0, 85, 0,  0,   0};
  EXPECT_EQ(framebuffer_rgb(fb), expected);

  // Fewer pixels than the size asks for: the rest is black, nothing is read
  // past the end.
  fb.pixels = {1};
  std::vector<std::uint8_t> short_rgb = framebuffer_rgb(fb);
  ASSERT_EQ(short_rgb.size(), 18u);
  EXPECT_EQ(short_rgb[0], 255);
  for (std::size_t i = 3; i < short_rgb.size(); ++i) EXPECT_EQ(short_rgb[i], 0) << i;

  fb.width = -1;
  EXPECT_TRUE(framebuffer_rgb(fb).empty());
}

TEST(TerminalPicture, SamePictureComparesSizePixelsAndPalette) {
  framebuffer a;
  a.width = 2;
  a.height = 1;
  a.pixels = {0, 1};
  framebuffer b = a;
  EXPECT_TRUE(same_picture(a, b));
  b.palette[1].g = 5;
  EXPECT_FALSE(same_picture(a, b));
  b = a;
  b.pixels[1] = 2;
  EXPECT_FALSE(same_picture(a, b));
  b = a;
  // Both pictures hold the same two pixels, so only the shape, 2x1 against 1x2, tells them apart.
  b.width = 1;
  b.height = 2;
  EXPECT_FALSE(same_picture(a, b));
}

// A picture drawn from text: "." is palette entry 0, digits their entries.
framebuffer drawn(std::initializer_list<std::string_view> rows) {
  framebuffer fb;
  fb.width = static_cast<int>(rows.begin()->size());
  fb.height = static_cast<int>(rows.size());
  for (std::string_view row : rows)
    for (char c : row) fb.pixels.push_back(static_cast<std::uint8_t>(c == '.' ? 0 : c - '0'));
  return fb;
}

std::u32string cells_of(const std::vector<bool>& ink, const framebuffer& fb, int columns, int rows,
                        ink_rule rule, bool utf8 = true) {
  std::vector<char32_t> cells = two_tone_cells(ink, fb.width, fb.height, columns, rows, rule, utf8);
  return {cells.begin(), cells.end()};
}

TEST(TerminalTwoTones, EveryPixelOfADrawingShows) {
  // Two cells of 4x4 pixels: one pixel of a point, a thin line, the ground
  // in entries 0 and 2 of one colour, the commonest.
  framebuffer fb = drawn({"......2.", "...1..2.", "........", ".....333"});
  fb.palette[0] = fb.palette[2] = {42, 42, 42};
  fb.palette[1] = {0, 0, 42};
  fb.palette[3] = {21, 21, 21};
  std::vector<bool> ink = drawing_ink(fb);
  EXPECT_EQ(std::count(ink.begin(), ink.end(), true), 4);
  EXPECT_EQ(cells_of(ink, fb, 2, 1, ink_rule::any), U"\u259D\u2584");  // ▝ and ▄
  EXPECT_EQ(cells_of(ink, fb, 2, 1, ink_rule::any, false), U"'.");
  EXPECT_EQ(cells_of(ink, fb, 1, 1, ink_rule::any), U"\u259A");  // ▚
  // More cells than pixels: each cell shows the pixel it falls on.
  std::u32string fine = cells_of(ink, fb, 16, 8, ink_rule::any);
  ASSERT_EQ(fine.size(), 128u);
  EXPECT_EQ(fine[2 * 16 + 6], U'\u2588');  // pixel (3, 1)
  EXPECT_EQ(fine[2 * 16 + 8], U' ');
  EXPECT_EQ(cells_of(ink, fb, 0, 1, ink_rule::any), U"");
}

TEST(TerminalTwoTones, APictureShowsWhereMostIsLighterThanItsMiddle) {
  framebuffer fb = drawn({"9999....", "9999....", "99......", "99......"});
  fb.palette[9] = {63, 63, 0};
  fb.palette[0] = {0, 0, 21};
  std::vector<bool> ink = picture_ink(fb);
  EXPECT_EQ(std::count(ink.begin(), ink.end(), true), 12);
  // Quadrants of 2x2: the lower right of the first cell is all dark, the
  // first column of the second cell holds nothing light.
  EXPECT_EQ(cells_of(ink, fb, 2, 1, ink_rule::most), U"\u259B ");  // ▛
  EXPECT_EQ(cells_of(ink, fb, 2, 1, ink_rule::most, false), U": ");
  EXPECT_EQ(cells_of(ink, fb, 1, 1, ink_rule::most), U"\u2598");  // ▘: half is not most
  // One colour throughout: nothing is lighter.
  framebuffer flat = drawn({"11", "11"});
  EXPECT_EQ(cells_of(picture_ink(flat), flat, 1, 1, ink_rule::most), U" ");
}

TEST(TerminalPicture, CharactersThatCannotTakeOneCell) {
  const std::pair<char32_t, char32_t> any_terminal[] = {
      {U'A', U'A'}, {U' ', U' '}, {U'~', U'~'}, {0, U' '}, {7, U' '}, {31, U' '}, {0x9B, U' '},
  };
  for (const auto& [in, out] : any_terminal) {
    SCOPED_TRACE(static_cast<unsigned>(in));
    EXPECT_EQ(shown_character(in, true), out);
    EXPECT_EQ(shown_character(in, false), out);
  }
  EXPECT_EQ(shown_character(127, true), U'\u2302');
  EXPECT_EQ(shown_character(127, false), U'?');
  EXPECT_EQ(shown_character(U'\u00E9', false), U'?');

  std::string previous = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  const std::pair<char32_t, char32_t> utf8_terminal[] = {
      {U'\u00E9', U'\u00E9'}, {U'\u2592', U'\u2592'},
      {U'\u03C0', U'\u03C0'}, {U'\u4E2D', U'?'},  // two columns wide
      {U'\u0301', U'?'},                          // a combining accent takes none
  };
  for (const auto& [in, out] : utf8_terminal) {
    SCOPED_TRACE(static_cast<unsigned>(in));
    EXPECT_EQ(shown_character(in, true), out);
  }
  std::setlocale(LC_CTYPE, previous.c_str());
}

}  // namespace
}  // namespace quorvel::terminal
