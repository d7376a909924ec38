#include "terminal/terminal_plot_screen.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "terminal/terminal_session.hpp"

namespace quorvel::terminal {

using platform::cell;
using platform::cell_at;
using platform::display;
using platform::encode_utf8;
using platform::framebuffer;
using platform::text_columns;
using platform::text_rows;
using platform::text_screen;

namespace {

struct chafa_deleter {
  void operator()(ChafaSymbolMap* p) const { chafa_symbol_map_unref(p); }
  void operator()(ChafaCanvasConfig* p) const { chafa_canvas_config_unref(p); }
  void operator()(ChafaCanvas* p) const { chafa_canvas_unref(p); }
};
template <typename T>
using chafa_ptr = std::unique_ptr<T, chafa_deleter>;

// A cell's width over its height; 1:2 when the terminal does not tell.
double terminal_cell_aspect() {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0 ||
      ws.ws_xpixel < ws.ws_col || ws.ws_ypixel < ws.ws_row)
    return 0.5;
  return double(ws.ws_xpixel / ws.ws_col) / double(ws.ws_ypixel / ws.ws_row);
}

std::string rgb_parameters(int packed) {
  return std::to_string((packed >> 16) & 255) + ";" + std::to_string((packed >> 8) & 255) + ";" +
         std::to_string(packed & 255);
}

// ANSI 0 to 15 as SGR: 30-37 and 90-97 in front, 40-47 and 100-107 behind.
std::string ansi_parameter(int colour, bool background) {
  int base = colour < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
  return std::to_string(base + colour % 8);
}

// A colour of the canvas in the form its mode gives it.
std::string canvas_parameter(int raw, bool background, ChafaCanvasMode mode) {
  if (raw < 0) return background ? "49" : "39";
  switch (mode) {
    case CHAFA_CANVAS_MODE_TRUECOLOR:
      return std::string(background ? "48;2;" : "38;2;") + rgb_parameters(raw);
    case CHAFA_CANVAS_MODE_INDEXED_256:
    case CHAFA_CANVAS_MODE_INDEXED_240:
      return std::string(background ? "48;5;" : "38;5;") + std::to_string(raw & 255);
    case CHAFA_CANVAS_MODE_INDEXED_16:
    case CHAFA_CANVAS_MODE_INDEXED_8: return ansi_parameter(raw & 15, background);
    default: return background ? "49" : "39";
  }
}

// Without colours the drawing comes in two tones, every point and line
// kept, in the terminal's own foreground on its background.
std::vector<terminal_cell> two_tone_drawing(const framebuffer& fb, const cell_area& area,
                                            bool utf8) {
  std::vector<char32_t> marks = two_tone_cells(drawing_ink(fb), fb.width, fb.height, area.columns,
                                               area.rows, ink_rule::any, utf8);
  std::vector<terminal_cell> cells(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i) cells[i] = {marks[i], "\033[0m"};
  return cells;
}

// The picture drawn by libchafa into the cells of the area.
std::vector<terminal_cell> picture_cells(const terminal_session& t, const framebuffer& fb,
                                         const cell_area& area, double cell_aspect) {
  if (t.depth == colour_depth::none) return two_tone_drawing(fb, area, t.utf8);
  std::vector<terminal_cell> cells(static_cast<std::size_t>(area.columns * area.rows));
  if (fb.width <= 0 || fb.height <= 0 || cells.empty()) return cells;
  chafa_ptr<ChafaSymbolMap> symbols{chafa_symbol_map_new()};
  // Blank cells must be blanks: without "space" black comes out as full
  // blocks in the foreground colour.
  chafa_symbol_map_apply_selectors(
      symbols.get(), t.utf8 ? "block+border+space-wide-inverted" : "ascii+space", nullptr);
  chafa_ptr<ChafaCanvasConfig> config{chafa_canvas_config_new()};
  chafa_canvas_config_set_geometry(config.get(), area.columns, area.rows);
  chafa_canvas_config_set_cell_geometry(config.get(), 10, static_cast<int>(10 / cell_aspect));
  chafa_canvas_config_set_canvas_mode(config.get(), t.canvas_mode);
  chafa_canvas_config_set_pixel_mode(config.get(), CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
  chafa_ptr<ChafaCanvas> canvas{chafa_canvas_new(config.get())};
  if (!canvas) return cells;
  std::vector<std::uint8_t> rgb = framebuffer_rgb(fb);
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8, rgb.data(), fb.width, fb.height,
                               fb.width * 3);
  for (int y = 0; y < area.rows; ++y) {
    for (int x = 0; x < area.columns; ++x) {
      int fg = -1, bg = -1;
      chafa_canvas_get_raw_colors_at(canvas.get(), x, y, &fg, &bg);
      terminal_cell& c = cells[static_cast<std::size_t>(y * area.columns + x)];
      c.ch = chafa_canvas_get_char_at(canvas.get(), x, y);
      c.colours = "\033[0;" + canvas_parameter(fg, false, t.canvas_mode) + ";" +
                  canvas_parameter(bg, true, t.canvas_mode) + "m";
    }
  }
  return cells;
}

// Where a pixel picture leaves the text: the cells around it, at least
// 80x25, centred on it and kept within the terminal.
cell_area text_area_around(const cell_area& picture, int columns, int rows) {
  int wide = std::min(columns, std::max(picture.columns, text_columns));
  int tall = std::min(rows, std::max(picture.rows, text_rows));
  int left = std::clamp(picture.left - (wide - picture.columns) / 2, 0, columns - wide);
  int top = std::clamp(picture.top - (tall - picture.rows) / 2, 0, rows - tall);
  return {left, top, wide, tall};
}

// Where the terminal's cursor goes for the text cursor: after the last
// character of the run it follows, as the characters of a run stand
// together.
std::pair<int, int> cursor_cell(const cell_area& area, const text_screen& text) {
  int row = std::clamp(text.row, 1, text_rows);
  int column = std::clamp(text.column, 1, text_columns);
  int first = column;
  while (first > 1 && !cell_at(text, row, first - 1).see_through) --first;
  cell_area start = text_cell_span(area, row, first);
  return {start.top, std::min(start.left + column - first, area.left + area.columns - 1)};
}

}  // namespace

cell_area plot_screen_area(int columns, int rows, double cell_aspect) {
  cell_area fit = fit_picture(monitor_aspect, columns, rows, cell_aspect);
  return text_area_around(fit, columns, rows);
}

cell_area text_cell_span(const cell_area& area, int row, int column) {
  auto up = [](int a, int b) { return (a + b - 1) / b; };
  int left = (column - 1) * area.columns / text_columns;
  int right = up(column * area.columns, text_columns);
  int top = (row - 1) * area.rows / text_rows;
  int bottom = up(row * area.rows, text_rows);
  return {area.left + left, area.top + top, std::max(1, right - left), std::max(1, bottom - top)};
}

std::string text_colours(const cell_style& style, colour_depth depth) {
  std::string out = "\033[0";
  if (style.bold) out += ";1";
  if (style.reverse) out += ";7";
  auto colour = [&](int c, bool background) -> std::string {
    if (c < 0) return "";
    switch (depth) {
      case colour_depth::direct_rgb:
        return std::string(background ? ";48;2;" : ";38;2;") + rgb_parameters(c);
      case colour_depth::xterm_256:
        return std::string(background ? ";48;5;" : ";38;5;") + std::to_string(c);
      case colour_depth::sixteen:
      case colour_depth::eight: return ";" + ansi_parameter(c & 15, background);
      case colour_depth::none: break;
    }
    return "";
  };
  return out + colour(style.fg, false) + colour(style.bg, true) + "m";
}

void lay_text_over(std::vector<terminal_cell>& cells, const cell_area& area,
                   const text_screen& text, colour_depth depth, bool utf8) {
  if (area.columns < text_columns || area.rows < text_rows ||
      cells.size() != static_cast<std::size_t>(area.columns * area.rows))
    return;
  auto at = [&](int x, int y) -> terminal_cell& {
    return cells[static_cast<std::size_t>((y - area.top) * area.columns + x - area.left)];
  };
  auto colours_of = [&](const cell& c) {
    return text_colours(style_for(c.fg, c.bg, depth), depth);
  };
  for (int row = 1; row <= text_rows; ++row) {
    // Each run of printed cells covers the terminal cells of its text
    // cells; its characters stand together from the first, so that a
    // word reads as one at any size, and blanks fill the rest.
    for (int first = 1; first <= text_columns;) {
      if (cell_at(text, row, first).see_through) {
        ++first;
        continue;
      }
      int last = first;
      while (last < text_columns && !cell_at(text, row, last + 1).see_through) ++last;
      for (int column = first; column <= last; ++column) {
        const cell& c = cell_at(text, row, column);
        cell_area span = text_cell_span(area, row, column);
        terminal_cell blank{U' ', colours_of(c)};
        for (int y = span.top; y < span.top + span.rows; ++y)
          for (int x = span.left; x < span.left + span.columns; ++x) at(x, y) = blank;
      }
      cell_area start = text_cell_span(area, row, first);
      for (int column = first; column <= last; ++column) {
        const cell& c = cell_at(text, row, column);
        at(start.left + column - first, start.top) = {shown_character(c.ch, utf8), colours_of(c)};
      }
      first = last + 1;
    }
  }
}

std::string cell_updates(const std::vector<terminal_cell>& before, const cell_area& area,
                         const std::vector<terminal_cell>& cells) {
  std::string out;
  const std::string* colours = nullptr;
  int at_row = -1, at_column = -1;  // where the terminal's cursor stands after the last cell
  for (int y = 0; y < area.rows; ++y) {
    for (int x = 0; x < area.columns; ++x) {
      auto index = static_cast<std::size_t>(y * area.columns + x);
      if (index >= cells.size()) return out;
      const terminal_cell& c = cells[index];
      if (index < before.size() && before[index] == c) continue;
      if (at_row != y || at_column != x)
        out += "\033[" + std::to_string(area.top + y + 1) + ";" +
               std::to_string(area.left + x + 1) + "H";
      if (colours == nullptr || *colours != c.colours) out += c.colours;
      colours = &c.colours;
      out += encode_utf8(c.ch < 32 ? U' ' : c.ch);
      at_row = y;
      at_column = x + 1;
    }
  }
  return out;
}

void present_plot_screen(terminal_session& t, const display& d) {
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  if (t.protocol != picture_protocol::symbols) {
    // A pixel picture shows its text in the PC font at the terminal's
    // pixel size; characters laid over it would stand beside their pixels
    // wherever the picture keeps 4:3.
    present_picture(t, d.graphics);
    t.plot_shown.valid = false;
    return;
  }
  double cell_aspect = terminal_cell_aspect();
  cell_area area = plot_screen_area(columns, rows, cell_aspect);
  std::vector<terminal_cell> cells = picture_cells(t, d.graphics, area, cell_aspect);
  lay_text_over(cells, area, d.text, t.depth, t.utf8);

  // Anything else drawn since (text, another picture, a notice, a new
  // size): the terminal is cleared and every cell sent.
  bool still_ours = t.plot_shown.valid && t.picture_shown && t.shown_valid &&
                    t.picture_area == cell_area{} && t.plot_shown.area == area;
  curs_set(0);
  refresh();
  std::string out;
  if (!still_ours) {
    t.plot_shown = {};
    out += "\033[0m\033[2J";
  }
  out += cell_updates(t.plot_shown.cells, area, cells);
  // The cursor goes back where ncurses left it, as its next update moves
  // relative to that place.
  out += "\033[0m\033[" + std::to_string(getcury(curscr) + 1) + ";" +
         std::to_string(getcurx(curscr) + 1) + "H";
  write_to_terminal(t, out);
  if (d.text.cursor_visible && area.columns >= text_columns && area.rows >= text_rows) {
    auto [y, x] = cursor_cell(area, d.text);
    move(y, x);
    curs_set(1);
    refresh();
  }
  t.plot_shown.cells = std::move(cells);
  t.plot_shown.area = area;
  t.plot_shown.valid = true;
  t.picture_shown = true;
  t.shown_valid = true;
  t.enlarge_message = false;
  t.picture_area = {};  // no picture of present_picture's is on the terminal
}

}  // namespace quorvel::terminal
