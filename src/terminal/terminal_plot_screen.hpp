#pragma once
// The 640x350 screen in a terminal of character cells: the picture in
// symbols, and the text printed over it as the terminal's own characters,
// sharp at any size. Only the cells that changed since the last time are
// sent. (A terminal that takes pixel pictures gets the picture whole, its
// text drawn in it.)

#include <string>
#include <vector>

#include "platform/display.hpp"
#include "terminal/terminal_colours.hpp"
#include "terminal/terminal_picture.hpp"

namespace quorvel::terminal {

struct terminal_session;

// What one terminal cell shows: a character and the SGR escape of its
// colours.
struct terminal_cell {
  char32_t ch = U' ';
  std::string colours;
  bool operator==(const terminal_cell&) const = default;
};

// What the terminal shows of the 640x350 screen, to send only the changes.
struct plot_screen_shown {
  bool valid = false;
  cell_area area;
  std::vector<terminal_cell> cells;  // area.columns x area.rows, row by row
};

// The cells the picture takes: 4:3, but never fewer than the 80x25 that its
// text needs (below 30 rows of 1:2 cells the picture is a little wider than
// 4:3), centred, within the terminal.
cell_area plot_screen_area(int columns, int rows, double cell_aspect);

// The terminal cells that text cell (row, column) of 80x25 (1-based)
// touches within an area of at least 80x25: every cell that shows part of
// its 8x14 pixels, so that text covers all of the picture's text.
cell_area text_cell_span(const cell_area& area, int row, int column);

// The SGR escape of a text cell's colours on a terminal of this depth.
std::string text_colours(const cell_style&, colour_depth);

// Lays the printed cells of the text screen over the picture's cells.
void lay_text_over(std::vector<terminal_cell>& cells, const cell_area& area,
                   const platform::text_screen& text, colour_depth depth, bool utf8);

// The escapes that change what the terminal shows (before, of the same
// area) into cells.
std::string cell_updates(const std::vector<terminal_cell>& before, const cell_area& area,
                         const std::vector<terminal_cell>& cells);

// Presents the display (in the 640x350 mode) on the terminal.
void present_plot_screen(terminal_session&, const platform::display&);

}  // namespace quorvel::terminal
