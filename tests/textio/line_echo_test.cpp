// The held-back echo leaves the screen exactly as printing every line does:
// from any cursor, over any screen, for lines of any width, however many.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "textio/io_state.hpp"
#include "textio/line_echo.hpp"
#include "textio/print.hpp"

namespace quorvel::textio {
namespace {

// A screen full of marks in other colours, the cursor at (row, column).
io_state marked_screen(int row, int column, bool past_end) {
  io_state state;
  set_colours(state, 14, 1);
  for (int r = 1; r <= platform::text_rows; ++r) {
    locate(state, r, 1);
    // Each row is filled with its own letter, B on row 1 up to Z on row 25, so a row that scrolled
    // too far or not at all shows up as a wrong letter.
    platform::put_ascii(state.machine.screen.text, std::string(80, static_cast<char>('A' + r)));
  }
  locate(state, row, column);
  // Written directly and after locate, so that the state compared is exactly the one the case
  // names.
  state.machine.screen.text.past_end = past_end;
  set_colours(state, 0, 3);
  return state;
}

// The ASSERT leaves only this helper, at the first differing cell; the cursor is then not
// compared, and the caller goes on with its next step.
void expect_same_screen(const platform::text_screen& a, const platform::text_screen& b) {
  for (int r = 1; r <= platform::text_rows; ++r)
    for (int c = 1; c <= platform::text_columns; ++c)
      ASSERT_EQ(platform::cell_at(a, r, c), platform::cell_at(b, r, c)) << r << "," << c;
  EXPECT_EQ(a.row, b.row);
  EXPECT_EQ(a.column, b.column);
  EXPECT_EQ(a.past_end, b.past_end);
}

TEST(LineEcho, TheScreenIsAsPrintingEveryLine) {
  const std::string widths[] = {"",
                                " P12",
                                "{ 5000.25 4000.5 101.2 CURB }",
                                std::string(79, 'x'),
                                std::string(80, 'y'),
                                std::string(81, 'z'),
                                std::string(200, 'w'),
                                "Grundst\xC3\xBC"
                                "ck S\xC3\xBC"
                                "d " +
                                    std::string(74, 'u'),
                                "\xB0 not UTF-8 \xFF"};
  struct cursor {
    int row, column;
    bool past_end;
  };
  const cursor cursors[] = {{1, 1, false},  {8, 1, false},   {12, 14, false}, {23, 80, true},
                            {24, 1, false}, {24, 40, false}, {25, 5, false}};
  std::mt19937 random(29);
  // The counts crowd around one screen of 25 rows and around two, where holding lines back is most
  // likely to differ from printing them.
  for (int count : {0, 1, 5, 23, 24, 25, 26, 47, 48, 49, 50, 51, 52, 100, 1000}) {
    for (const cursor& at : cursors) {
      SCOPED_TRACE(std::to_string(count) + " lines from " + std::to_string(at.row) + "," +
                   std::to_string(at.column));
      std::vector<std::string> lines;
      for (int i = 0; i < count; ++i)
        lines.push_back(widths[random() % std::size(widths)] + std::to_string(i));
      // Both screens start from the same state, so any difference at the end comes from the echo
      // alone.
      io_state every = marked_screen(at.row, at.column, at.past_end);
      io_state held = marked_screen(at.row, at.column, at.past_end);
      line_echo echo(held);
      for (const std::string& line : lines) {
        print_line(every, line);
        echo.print(line);
      }
      echo.flush();
      expect_same_screen(held.machine.screen.text, every.machine.screen.text);
      echo.flush();  // nothing left to print
      expect_same_screen(held.machine.screen.text, every.machine.screen.text);
    }
  }
}

// Row 25 does not scroll: a long line's tail stays under the short lines
// written over it there.
TEST(LineEcho, OnTheLastRowEveryLineIsWrittenOverTheLast) {
  io_state every = marked_screen(25, 1, false), held = marked_screen(25, 1, false);
  line_echo echo(held);
  std::vector<std::string> lines = {std::string(79, 'L')};
  for (int i = 0; i < 60; ++i) lines.push_back("short " + std::to_string(i));
  for (const std::string& line : lines) {
    print_line(every, line);
    echo.print(line);
  }
  echo.flush();
  // The last line covers 8 columns, the 79 L's still show in the next 71, and column 80 keeps the
  // Z that marked_screen put on row 25.
  EXPECT_EQ(platform::row_text(every.machine.screen.text, 25),
            "short 59" + std::string(71, 'L') + "Z");
  expect_same_screen(held.machine.screen.text, every.machine.screen.text);
}

}  // namespace
}  // namespace quorvel::textio
