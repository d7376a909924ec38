#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string>

#include "terminal/terminal_session.hpp"

namespace quorvel::terminal {

using platform::cell;
using platform::text_columns;
using platform::text_rows;
using platform::text_screen;

namespace {

// The colour pair for a style's colours, made on first use. When the
// terminal has run out of pairs, one with the same background stands in,
// so that at least the fills stay right.
int pair_for(terminal_session& t, const cell_style& style) {
  if (style.fg < 0 || style.bg < 0) return 0;
  auto key = std::make_pair(style.fg, style.bg);
  if (auto found = t.pairs.find(key); found != t.pairs.end()) return found->second;
  if (t.next_pair < t.pair_limit && init_extended_pair(t.next_pair, style.fg, style.bg) == OK) {
    t.pairs.emplace(key, t.next_pair);
    return t.next_pair++;
  }
  for (const auto& [colours, pair] : t.pairs)
    if (colours.second == style.bg) return pair;
  return 0;
}

cchar_t to_cchar(terminal_session& t, const cell& c) {
  cell_style style = style_for(c.fg, c.bg, t.depth);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.reverse) attributes |= A_REVERSE;
  int pair = pair_for(t, style);
  wchar_t text[2] = {static_cast<wchar_t>(shown_character(c.ch, t.utf8)), L'\0'};
  cchar_t out{};
  setcchar(&out, text, attributes, 0, &pair);
  return out;
}

// Leaves what an earlier picture or message put on the terminal behind.
void take_over_screen(terminal_session& t) {
  if (t.picture_shown) remove_picture(t);
  if (t.curses_stale || t.enlarge_message || !t.shown_valid) {
    attrset(A_NORMAL);
    erase();
    clearok(curscr, TRUE);
    t.curses_stale = false;
    t.enlarge_message = false;
    t.shown_valid = false;
  }
}

}  // namespace

void invalidate_screen(terminal_session& t) {
  t.shown_valid = false;
  t.curses_stale = true;
}

void present_text(terminal_session& t, const text_screen& screen) {
  take_over_screen(t);
  for (int row = 0; row < text_rows; ++row) {
    for (int column = 0; column < text_columns; ++column) {
      auto index = static_cast<std::size_t>(row * text_columns + column);
      const cell& c = cell_at(screen, row + 1, column + 1);
      if (t.shown_valid && t.shown[index] == c) continue;
      cchar_t out = to_cchar(t, c);
      // Placed without moving the cursor, so the last cell of the last row
      // is drawn like any other.
      mvadd_wchnstr(row, column, &out, 1);
      t.shown[index] = c;
    }
  }
  t.shown_valid = true;
  if (screen.cursor_visible) {
    curs_set(1);
    move(std::clamp(screen.row, 1, text_rows) - 1, std::clamp(screen.column, 1, text_columns) - 1);
  } else {
    curs_set(0);
  }
  refresh();
}

bool too_small() { return LINES < text_rows || COLS < text_columns; }

void show_enlarge_message(terminal_session& t) {
  if (t.picture_shown) remove_picture(t);
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  if (!t.asked_resize) {
    // Never shrinks a side that is already large enough.
    t.asked_resize = true;
    write_to_terminal(t, "\033[8;" + std::to_string(std::max(rows, text_rows)) + ";" +
                             std::to_string(std::max(columns, text_columns)) + "t");
  }
  if (t.curses_stale) clearok(curscr, TRUE);
  t.curses_stale = false;
  t.shown_valid = false;
  t.enlarge_message = true;
  attrset(A_NORMAL);
  erase();
  const std::string needed = std::to_string(text_columns) + "x" + std::to_string(text_rows);
  const std::string lines[] = {
      "Please enlarge the terminal to " + needed,
      "(now " + std::to_string(columns) + "x" + std::to_string(rows) + ")",
      "",
      "Keys are ignored until it fits.",
      "Drag the window larger, or quit (Ctrl-C)",
      "and run: resize -s " + std::to_string(text_rows) + " " + std::to_string(text_columns),
  };
  constexpr int count = static_cast<int>(std::size(lines));
  int top = std::max(0, (rows - count) / 2);
  for (int i = 0; i < count && top + i < rows; ++i) {
    const std::string& line = lines[i];
    int width = std::min(columns, static_cast<int>(line.size()));
    mvaddnstr(top + i, std::max(0, (columns - width) / 2), line.c_str(), width);
  }
  curs_set(0);
  refresh();
}

void write_to_terminal(terminal_session& t, std::string_view bytes) {
  t.curses_stale = true;
  while (!bytes.empty()) {
    auto n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; the key wait will notice
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace quorvel::terminal
