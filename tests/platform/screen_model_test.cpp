/*
 * Exercises the text screen, 25 rows of 80 cells counted from 1, and the sizes of the graphics
 * modes. A character written in column 80 sets past_end instead of wrapping at once; the next
 * character or line end then carries the cursor down. Rows 1 to 24 scroll together while row 25
 * stays put. After the fixed cases, two tests with seeded random operations check that these rules
 * hold over long mixed sequences and that writing a run equals writing its characters singly.
 */
#include <gtest/gtest.h>

#include "platform/display.hpp"

namespace quorvel::platform {
namespace {

// Drops the blanks that fill the row up to 80 columns, so blanks written at its end are lost too.
std::string trimmed_row(const text_screen& s, int row) {
  std::string t = row_text(s, row);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

TEST(ScreenModel, EightyCharactersAndALineEndLeaveNoEmptyRow) {
  text_screen s;
  write_text(s, std::string(80, 'x'));
  EXPECT_TRUE(s.past_end);
  // The cursor waits in the full row; had it wrapped already, line_end would go on to row 3.
  EXPECT_EQ(s.row, 1);
  line_end(s);
  EXPECT_EQ(s.row, 2);
  EXPECT_EQ(s.column, 1);
  write_text(s, "next");
  EXPECT_EQ(trimmed_row(s, 2), "next");
}

TEST(ScreenModel, TheEightyFirstCharacterWrapsToTheNextRow) {
  text_screen s;
  write_text(s, std::string(80, 'a') + "b");
  EXPECT_EQ(trimmed_row(s, 2), "b");
  EXPECT_EQ(s.column, 2);
}

TEST(ScreenModel, LineEndOnRow24ScrollsRowsOneTo24Only) {
  text_screen s;
  for (int r = 1; r <= 25; ++r) {
    locate(s, r, 1);
    write_text(s, "row" + std::to_string(r));
  }
  // Set after the rows are written, so background 1 can come just from the row that the scroll
  // brings in.
  set_colours(s, 14, 1);
  locate(s, 24, 5);
  line_end(s);
  EXPECT_EQ(trimmed_row(s, 1), "row2");
  EXPECT_EQ(trimmed_row(s, 23), "row24");
  EXPECT_EQ(trimmed_row(s, 24), "");
  EXPECT_EQ(trimmed_row(s, 25), "row25");
  EXPECT_EQ(s.row, 24);
  EXPECT_EQ(s.column, 1);
  // The new row takes the colours in force.
  EXPECT_EQ(cell_at(s, 24, 1).bg, 1);
}

TEST(ScreenModel, ClearFillsWithTheCurrentBackground) {
  text_screen s;
  set_colours(s, 11, 3);
  write_text(s, "abc");
  clear_screen(s);
  EXPECT_EQ(s.row, 1);
  EXPECT_EQ(s.column, 1);
  for (const cell& c : s.cells) ASSERT_EQ(c, (cell{U' ', 11, 3}));
}

TEST(ScreenModel, BytesShowAsUtf8OrAsCodePage437) {
  EXPECT_EQ(decode_text("caf\xC3\xA9"), U"caf\u00E9");
  // A lone byte that is no UTF-8 is the DOS character of that code.
  EXPECT_EQ(decode_text("\x82\xB0"), U"\u00E9\u2591");
  EXPECT_EQ(text_width("caf\xC3\xA9"), 4u);
  EXPECT_EQ(encode_utf8(U'\u2591'), "\xE2\x96\x91");
}

TEST(ScreenModel, GraphicsModesTakeTheirSize) {
  display d;
  set_mode(d, display_mode::graphics_320x200);
  EXPECT_EQ(d.graphics.pixels.size(), 320u * 200u);
  fill_framebuffer(d.graphics, 9);
  // The bottom right pixel, the last of the 64000.
  EXPECT_EQ(d.graphics.pixels[320 * 199 + 319], 9);
  set_mode(d, display_mode::graphics_640x350);
  EXPECT_EQ(d.graphics.width, 640);
  EXPECT_EQ(d.graphics.height, 350);
  EXPECT_EQ(d.graphics.palette[15], (rgb6{63, 63, 63}));
  set_mode(d, display_mode::text);
  EXPECT_TRUE(d.graphics.pixels.empty());
}

}  // namespace
}  // namespace quorvel::platform

#include <random>

namespace quorvel::platform {
namespace {

// Random writes, line ends, moves and clears keep the cursor on the screen
// and never touch row 25 unless it is written there.
TEST(ScreenModel, RandomOperationsKeepTheInvariants) {
  std::mt19937 rng(25);
  // Operations 4 to 9 fall to the default below, so about six steps in ten write a single letter.
  std::uniform_int_distribution<int> op(0, 9), row(1, 25), column(1, 80);
  for (int run = 0; run < 200; ++run) {
    text_screen s;
    locate(s, 25, 1);
    write_text(s, "status row");
    std::string row25 = row_text(s, 25);
    locate(s, 1, 1);
    for (int step = 0; step < 400; ++step) {
      switch (op(rng)) {
        case 0: line_end(s); break;
        // Maps 1 to 25 onto 1 to 24 (24 gives 1, 25 gives 2). The cursor must stay off row 25, or
        // the writes would change the status row compared below.
        case 1: locate(s, row(rng) % 24 + 1, column(rng)); break;
        case 2: write_text(s, std::string(static_cast<std::size_t>(column(rng)), 'x')); break;
        case 3: set_colours(s, row(rng) % 16, column(rng) % 16); break;
        default: put_char(s, U'a'); break;
      }
      ASSERT_GE(s.row, 1);
      ASSERT_LE(s.row, 24);
      ASSERT_GE(s.column, 1);
      ASSERT_LE(s.column, 80);
      ASSERT_TRUE(!s.past_end || s.column == 80);
      ASSERT_EQ(row_text(s, 25), row25);
    }
  }
}

}  // namespace
}  // namespace quorvel::platform

namespace quorvel::platform {
namespace {

bool same_screen(const text_screen& a, const text_screen& b) {
  for (int r = 1; r <= text_rows; ++r)
    for (int c = 1; c <= text_columns; ++c)
      if (!(cell_at(a, r, c) == cell_at(b, r, c))) return false;
  // The cursor and the pending wrap count too: with equal cells but a different past_end, the next
  // character would land in different places.
  return a.row == b.row && a.column == b.column && a.past_end == b.past_end;
}

// A run written at once leaves the screen as its characters one by one,
// from any place, row 25 and a pending wrap included, with scrolls between.
TEST(ScreenModel, RunsWriteAsTheirCharactersOneByOne) {
  std::mt19937 rng(80);
  std::uniform_int_distribution<int> row(1, 25), column(1, 80), length(0, 250), colour(0, 15);
  for (int run = 0; run < 300; ++run) {
    // Both screens live through all 20 steps, so text scrolled by one run is there under the next,
    // and a difference would show at the step that made it.
    text_screen by_run, by_char;
    for (int step = 0; step < 20; ++step) {
      const int r = row(rng), c = column(rng), fg = colour(rng), bg = colour(rng);
      std::string ascii(static_cast<std::size_t>(length(rng)), ' ');
      // Gives 32 to 126, the printable ASCII characters.
      for (char& ch : ascii) ch = static_cast<char>(' ' + rng() % 95);
      const std::u32string wide = U"\u00fc\u2592" + std::u32string(ascii.begin(), ascii.end());
      for (text_screen* s : {&by_run, &by_char}) {
        locate(*s, r, c);
        set_colours(*s, fg, bg);
        // When the column drawn is 80, this character leaves a wrap pending before the run starts.
        if (step % 3 == 0) put_char(*s, U'>');
      }
      if (step % 2 == 0) {
        put_ascii(by_run, ascii);
        for (char ch : ascii) put_char(by_char, static_cast<char32_t>(ch));
      } else {
        put_chars(by_run, wide);
        for (char32_t ch : wide) put_char(by_char, ch);
      }
      ASSERT_TRUE(same_screen(by_run, by_char)) << "run " << run << " step " << step;
    }
  }
}

}  // namespace
}  // namespace quorvel::platform
