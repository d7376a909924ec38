// The 640x350 screen in terminal cells: where the picture goes, where its
// text stands, and what is sent when something changes.

#include <gtest/gtest.h>

#include "terminal/terminal_plot_screen.hpp"

namespace quorvel::terminal {

using platform::cell;
using platform::locate;
using platform::set_colours;
using platform::text_screen;
using platform::write_text;
namespace {

// With cells half as wide as high, a 4:3 picture takes 8/3 columns per row. At 120x40 that is
// 106.7, rounded to 107, and the 13 spare columns leave 6 on the left.
TEST(TerminalPlotScreen, ThePictureKeepsRoomForItsText) {
  struct {
    int columns, rows;
    cell_area expected;
  } cases[] = {
      {80, 25, {0, 0, 80, 25}},  // 4:3 would be 67 columns: the text needs 80
      {100, 25, {10, 0, 80, 25}},
      {120, 40, {6, 0, 107, 40}},  // 4:3 from 30 rows on
      {80, 60, {0, 15, 80, 30}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(plot_screen_area(c.columns, c.rows, 0.5), c.expected) << c.columns << "x" << c.rows;
}

TEST(TerminalPlotScreen, TextCellsTouchEveryTerminalCellOfTheirPixels) {
  // Row and column count from 1, the resulting area from 0.
  EXPECT_EQ(text_cell_span({0, 0, 80, 25}, 1, 1), (cell_area{0, 0, 1, 1}));
  // The last text cell of an 80x25 area offset by (3, 2): 3 + 79 = 82 and 2 + 24 = 26.
  EXPECT_EQ(text_cell_span({3, 2, 80, 25}, 25, 80), (cell_area{82, 26, 1, 1}));
  // 107x40: text row 2 is pixels 14 to 27, terminal rows 1.6 to 3.2.
  EXPECT_EQ(text_cell_span({6, 0, 107, 40}, 2, 1), (cell_area{6, 1, 2, 3}));
  EXPECT_EQ(text_cell_span({0, 0, 160, 50}, 3, 2), (cell_area{2, 4, 2, 2}));
}

text_screen printed(std::string_view text, int row) {
  text_screen s;
  // Every cell starts see-through, so that the picture shows wherever nothing is printed.
  for (cell& c : s.cells) c.see_through = true;
  set_colours(s, 4, 7);
  locate(s, row, 1);
  write_text(s, text);
  return s;
}

TEST(TerminalPlotScreen, PrintedTextStandsTogetherOverThePicture) {
  cell_area area{0, 0, 160, 50};
  std::vector<terminal_cell> cells(160 * 50, terminal_cell{U'#', "picture"});
  // Each text cell spans 2x2 terminal cells here, so "Pan" in row 2 owns columns 0 to 5 of rows 2
  // and 3.
  lay_text_over(cells, area, printed("Pan", 2), colour_depth::sixteen, true);
  auto at = [&](int x, int y) { return cells[static_cast<std::size_t>(y * 160 + x)]; };
  // DOS colour 4 is ANSI 1, hence 31.
  std::string red_on_grey = "\033[0;31;47m";
  EXPECT_EQ(at(0, 2), (terminal_cell{U'P', red_on_grey}));
  EXPECT_EQ(at(1, 2), (terminal_cell{U'a', red_on_grey}));
  EXPECT_EQ(at(2, 2), (terminal_cell{U'n', red_on_grey}));
  // The letters sit side by side, and the rest of their span is blanked in the same colours.
  for (int x : {3, 4, 5})
    for (int y : {2, 3}) EXPECT_EQ(at(x, y), (terminal_cell{U' ', red_on_grey})) << x << "," << y;
  EXPECT_EQ(at(6, 2).ch, U'#');  // nothing printed there
  EXPECT_EQ(at(0, 1).ch, U'#');
  EXPECT_EQ(at(0, 4).ch, U'#');
}

TEST(TerminalPlotScreen, OnlyChangedCellsAreSent) {
  cell_area area{2, 1, 3, 2};
  std::vector<terminal_cell> before(6, terminal_cell{U' ', "\033[0m"});
  std::vector<terminal_cell> after = before;
  EXPECT_EQ(cell_updates(before, area, after), "");
  // Indices run row by row through the 3-column area: 1 and 2 are neighbours sharing one cursor
  // move and one style, 3 starts the next row. Cursor positions count from 1, so index 1 is row 2,
  // column 4.
  after[1] = {U'A', "\033[0;31m"};
  after[2] = {U'B', "\033[0;31m"};
  after[3] = {U'\u2588', "\033[0;32m"};
  EXPECT_EQ(cell_updates(before, area, after), "\033[2;4H\033[0;31mAB\033[3;3H\033[0;32m\u2588");
  // With no earlier cells to compare, the cell is sent.
  EXPECT_EQ(cell_updates({}, {0, 0, 1, 1}, {terminal_cell{U'x', "c"}}), "\033[1;1Hcx");
}

}  // namespace
}  // namespace quorvel::terminal
