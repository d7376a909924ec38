// Lines, circles and text on the 640x350 screen, checked pixel by pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "platform/graphics.hpp"
#include "platform/pc_font.hpp"

namespace quorvel::platform {
namespace {

using pixel_set = std::set<std::pair<int, int>>;

display plot_screen() {
  display d;
  set_mode(d, display_mode::graphics_640x350);
  return d;
}

// Collects the pixels holding one colour as (x, y) pairs. The set sorts by x and then y, so
// begin() is the leftmost pixel, the topmost among equals, and rbegin() the rightmost; the line
// test relies on that order.
pixel_set pixels_of(const framebuffer& fb, std::uint8_t colour) {
  pixel_set out;
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x)
      if (fb.pixels[static_cast<std::size_t>(y * fb.width + x)] == colour) out.insert({x, y});
  return out;
}

TEST(Graphics, ACircleOfRadius3IsThreeAcrossAndTwoUp) {
  display d = plot_screen();
  EXPECT_NEAR(circle_aspect(d.graphics), 0.729, 0.001);
  // The centre rounds to (100, 51). The radius stays 3 across and becomes 3 * 0.729 = 2.19, so 2,
  // upwards.
  draw_circle(d.graphics, 100.4, 50.6, 3, circle_aspect(d.graphics), 1);
  pixel_set expected;
  // One quarter of the outline, mirrored by the signs below. Offsets of 0 give the same pixel
  // twice and the set keeps one, which leaves 12 pixels.
  for (auto [dx, dy] : {std::pair{0, 2}, {1, 2}, {2, 1}, {3, 0}})
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) expected.insert({100 + sx * dx, 51 + sy * dy});
  EXPECT_EQ(pixels_of(d.graphics, 1), expected);
}

TEST(Graphics, LinesIncludeBothEndsAndAreClippedToTheScreen) {
  // Neither value fits an int, and converting them is undefined in C++, so clipping has to work on
  // the doubles before they become pixels.
  const double huge = 1e30, nan = std::numeric_limits<double>::quiet_NaN();
  // The count is the longer visible span plus one: 6.4,7.6 rounds to (6, 8), which is 4 across and
  // 5 down from (2, 3), so 6 pixels.
  struct {
    double x1, y1, x2, y2;
    std::size_t count;
    std::pair<int, int> first, last;  // the extreme pixels drawn
  } cases[] = {
      {2, 3, 6, 3, 5, {2, 3}, {6, 3}},
      {2, 3, 6, 7, 5, {2, 3}, {6, 7}},
      {6.4, 7.6, 2, 3, 6, {2, 3}, {6, 8}},
      {-huge, 100, huge, 100, 640, {0, 100}, {639, 100}},
      {320, -huge, 320, huge, 350, {320, 0}, {320, 349}},
      {-50, -50, -10, -1, 0, {}, {}},
      {nan, 10, 20, 10, 0, {}, {}},
      {5, 5, 5, 5, 1, {5, 5}, {5, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
    display d = plot_screen();
    draw_line(d.graphics, c.x1, c.y1, c.x2, c.y2, 8);
    pixel_set drawn = pixels_of(d.graphics, 8);
    ASSERT_EQ(drawn.size(), c.count);
    // An empty set has no first or last pixel to read.
    if (c.count == 0) continue;
    EXPECT_EQ(*drawn.begin(), c.first);
    EXPECT_EQ(*drawn.rbegin(), c.last);
  }
}

TEST(Graphics, CirclesFarOffTheScreenDrawNothing) {
  display d = plot_screen();
  for (double v : {-1e30, 1e30, std::numeric_limits<double>::quiet_NaN()}) {
    draw_circle(d.graphics, v, 100, 3, 0.729, 1);
    draw_circle(d.graphics, 100, v, 3, 0.729, 1);
  }
  EXPECT_TRUE(pixels_of(d.graphics, 1).empty());
  // Around (641, 350) the offset (-2, -1) lands on (639, 349), while (-3, 0) falls below the last
  // row and (-1, -2) right of the last column.
  draw_circle(d.graphics, 641, 350, 3, 0.729, 1);  // a corner shows
  EXPECT_EQ(pixels_of(d.graphics, 1), (pixel_set{{639, 349}}));
}

TEST(Graphics, BackgroundColourRemapsPaletteEntryZero) {
  display d = plot_screen();
  set_background_colour(d.graphics, 7);
  EXPECT_EQ(d.graphics.palette[0], (rgb6{42, 42, 42}));
  EXPECT_EQ(d.graphics.palette[7], (rgb6{42, 42, 42}));
  EXPECT_EQ(d.graphics.palette[1], (rgb6{0, 0, 42}));
}

TEST(PcFont, TheBuiltInFontHasThePcCharacters) {
  const pc_font& font = screen_font();
  EXPECT_EQ(font.height, 14);
  auto blank = glyph_rows(font, U' ');
  EXPECT_TRUE(std::all_of(blank.begin(), blank.end(), [](std::uint8_t r) { return r == 0; }));
  for (char32_t ch : {U'A', U'\u2592', U'\u00E9', U'\u2302'}) {
    auto rows = glyph_rows(font, ch);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](std::uint8_t r) { return r != 0; }))
        << std::hex << unsigned(ch);
  }
  auto unknown = glyph_rows(font, U'\U0001F600');
  auto question = glyph_rows(font, U'?');
  EXPECT_TRUE(std::equal(unknown.begin(), unknown.end(), question.begin()));
}

TEST(PcFont, ShortOrForeignBytesAreNoFont) {
  const std::vector<std::uint8_t> cases[] = {
      {},
      {0x36, 0x04},
      {0x36, 0x04, 0x02, 0x0E, 0x00},
      {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0},
      {0x36, 0x04, 0x00, 0x0E},  // no Unicode table
  };
  // The cases differ in length, so the size in the message tells which one failed.
  for (const auto& bytes : cases) EXPECT_FALSE(parse_psf1(bytes)) << bytes.size() << " bytes";
}

TEST(GraphicsText, PrintedCellsCoverThePictureInThePcFont) {
  display d = plot_screen();
  fill_framebuffer(d.graphics, 1);  // a blue picture
  set_colours(d.text, 4, 7);
  locate(d.text, 2, 3);
  write_text(d.text, "A ");
  draw_text_into_picture(d);
  const framebuffer& fb = d.graphics;
  auto at = [&](int x, int y) { return fb.pixels[static_cast<std::size_t>(y * fb.width + x)]; };
  auto glyph = glyph_rows(screen_font(), U'A');
  // Cells are 8 by 14 pixels and count from 1, so row 2, column 3 starts at x = 2 * 8 = 16, y = 1
  // * 14 = 14. The top bit of a glyph row is its leftmost pixel. Unset bits come out as 0, not as
  // the text background 7.
  for (int gy = 0; gy < 14; ++gy)
    for (int gx = 0; gx < 8; ++gx)
      ASSERT_EQ(at(16 + gx, 14 + gy), (glyph[static_cast<std::size_t>(gy)] & (0x80 >> gx)) ? 4 : 0);
  for (int gy = 0; gy < 14; ++gy)
    for (int gx = 0; gx < 8; ++gx) ASSERT_EQ(at(24 + gx, 14 + gy), 0);  // the printed blank
  EXPECT_EQ(at(32, 14), 1);  // nothing printed: the picture shows
  EXPECT_EQ(at(16, 13), 1);

  clear_screen(d);  // the picture and the text go
  draw_text_into_picture(d);
  EXPECT_EQ(pixels_of(d.graphics, 0).size(), 640u * 350u);
  // A printed blank would also leave pixels of 0, so the count above cannot tell whether the cell
  // was reset; this flag can.
  EXPECT_TRUE(cell_at(d.text, 2, 3).see_through);
}

}  // namespace
}  // namespace quorvel::platform
