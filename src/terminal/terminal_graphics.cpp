#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "terminal/terminal_session.hpp"

extern char** environ;

namespace quorvel::terminal {

using platform::encode_utf8;
using platform::framebuffer;

namespace {

// Kitty answers every image command unless told to be quiet; an answer
// would arrive as keys.
constexpr const char* kitty_quiet_image = "\033_Ga=T,f=%1,s=%2,v=%3,c=%4,r=%5,q=2,m=1\033\\";
constexpr const char* kitty_delete_all = "\033_Ga=d,d=A,q=2\033\\";

struct chafa_deleter {
  void operator()(ChafaSymbolMap* p) const { chafa_symbol_map_unref(p); }
  void operator()(ChafaCanvasConfig* p) const { chafa_canvas_config_unref(p); }
  void operator()(ChafaCanvas* p) const { chafa_canvas_unref(p); }
  void operator()(GString* p) const { g_string_free(p, TRUE); }
};
template <typename T>
using chafa_ptr = std::unique_ptr<T, chafa_deleter>;

bool environment_says(const char* name, std::initializer_list<const char*> values) {
  const char* value = std::getenv(name);
  if (value == nullptr) return false;
  for (const char* v : values)
    if (std::strcmp(value, v) == 0) return true;
  return false;
}

// The size of one cell in pixels: the kernel's idea of the window when the
// terminal keeps it, else what the terminal answered at start-up, else the
// common 10x20, whose 1:2 shape most fonts have.
void cell_pixels(const terminal_session& t, int& width, int& height) {
  width = 10;
  height = 20;
  if (t.answered_cell_width > 0 && t.answered_cell_height > 0) {
    width = t.answered_cell_width;
    height = t.answered_cell_height;
  }
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0) return;
  if (ws.ws_col == 0 || ws.ws_row == 0 || ws.ws_xpixel == 0 || ws.ws_ypixel == 0) return;
  if (ws.ws_xpixel / ws.ws_col == 0 || ws.ws_ypixel / ws.ws_row == 0) return;
  width = ws.ws_xpixel / ws.ws_col;
  height = ws.ws_ypixel / ws.ws_row;
}

ChafaPixelMode chafa_pixel_mode(picture_protocol p) {
  switch (p) {
    case picture_protocol::sixel: return CHAFA_PIXEL_MODE_SIXELS;
    case picture_protocol::kitty: return CHAFA_PIXEL_MODE_KITTY;
    case picture_protocol::iterm2: return CHAFA_PIXEL_MODE_ITERM2;
    case picture_protocol::symbols: break;
  }
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

// Black margins around the picture, whatever the user's theme.
std::string black_background(colour_depth depth) {
  switch (depth) {
    case colour_depth::direct_rgb: return "\033[48;2;0;0;0m";
    case colour_depth::xterm_256: return "\033[48;5;16m";
    case colour_depth::sixteen:
    case colour_depth::eight: return "\033[40m";
    case colour_depth::none: break;
  }
  return "";
}

std::string cursor_to(int row, int column) {
  return "\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// Without colours the picture comes in two tones, in the terminal's own
// foreground on its background.
std::string two_tone_picture(const framebuffer& fb, const cell_area& area, bool utf8) {
  std::vector<char32_t> marks = two_tone_cells(picture_ink(fb), fb.width, fb.height, area.columns,
                                               area.rows, ink_rule::most, utf8);
  std::string out;
  for (int row = 0; row < area.rows; ++row) {
    out += cursor_to(area.top + row, area.left);
    for (int column = 0; column < area.columns; ++column)
      out += encode_utf8(marks[static_cast<std::size_t>(row * area.columns + column)]);
  }
  return out;
}

// The framebuffer drawn by libchafa into the area, as terminal output.
std::string render(const terminal_session& t, const framebuffer& fb, const cell_area& area,
                   int cell_width, int cell_height) {
  if (fb.width <= 0 || fb.height <= 0 || area.columns <= 0 || area.rows <= 0) return "";
  if (t.protocol == picture_protocol::symbols && t.depth == colour_depth::none)
    return two_tone_picture(fb, area, t.utf8);
  chafa_ptr<ChafaSymbolMap> symbols{chafa_symbol_map_new()};
  // Blank cells must be blanks: without "space" black comes out as full
  // blocks in the foreground colour.
  chafa_symbol_map_apply_selectors(
      symbols.get(), t.utf8 ? "block+border+space-wide-inverted" : "ascii+space", nullptr);
  chafa_ptr<ChafaCanvasConfig> config{chafa_canvas_config_new()};
  chafa_canvas_config_set_geometry(config.get(), area.columns, area.rows);
  chafa_canvas_config_set_cell_geometry(config.get(), cell_width, cell_height);
  chafa_canvas_config_set_canvas_mode(config.get(), t.canvas_mode);
  chafa_canvas_config_set_pixel_mode(config.get(), chafa_pixel_mode(t.protocol));
  chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
  chafa_ptr<ChafaCanvas> canvas{chafa_canvas_new(config.get())};
  if (!canvas) return "";

  std::vector<std::uint8_t> rgb = framebuffer_rgb(fb);
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8, rgb.data(), fb.width, fb.height,
                               fb.width * 3);
  chafa_ptr<GString> printed{chafa_canvas_print(canvas.get(), t.term_info)};
  if (!printed) return "";
  std::string_view text(printed->str, printed->len);

  if (t.protocol != picture_protocol::symbols)
    return cursor_to(area.top, area.left) + std::string(text);
  // Character cells come as rows ended by line feeds; each row is placed
  // where it belongs, as the terminal's line feed may not return the carriage.
  std::string out;
  int row = 0;
  while (!text.empty() && row < area.rows) {
    std::size_t end = text.find('\n');
    out += cursor_to(area.top + row, area.left);
    out += text.substr(0, end);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
    ++row;
  }
  return out;
}

}  // namespace

void choose_picture_protocol(terminal_session& t, const terminal_answers& answers) {
  t.term_info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
  t.protocol = choose_protocol(answers, current_environment());
  t.answered_cell_width = answers.cell_width;
  t.answered_cell_height = answers.cell_height;
  bool truecolor = environment_says("COLORTERM", {"truecolor", "24bit"}) && t.term_info &&
                   chafa_term_info_have_seq(t.term_info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT);
  if (t.protocol != picture_protocol::symbols) {
    // The terminal's own name seldom brings the picture sequences (xterm's
    // does not): libchafa's standard ones fill in what is missing.
    ChafaTermInfo* standard = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
    if (t.term_info == nullptr) {
      t.term_info = standard;
    } else {
      chafa_term_info_supplement(t.term_info, standard);
      chafa_term_info_unref(standard);
    }
    // Kitty answers every image command unless told to be quiet; an answer
    // would arrive as keys.
    if (t.protocol == picture_protocol::kitty)
      chafa_term_info_set_seq(t.term_info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1,
                              kitty_quiet_image, nullptr);
  }
  if (t.protocol != picture_protocol::symbols || truecolor || t.depth == colour_depth::direct_rgb) {
    t.canvas_mode = CHAFA_CANVAS_MODE_TRUECOLOR;
  } else {
    switch (t.depth) {
      case colour_depth::xterm_256: t.canvas_mode = CHAFA_CANVAS_MODE_INDEXED_240; break;
      case colour_depth::sixteen: t.canvas_mode = CHAFA_CANVAS_MODE_INDEXED_16; break;
      case colour_depth::eight: t.canvas_mode = CHAFA_CANVAS_MODE_INDEXED_8; break;
      default: t.canvas_mode = CHAFA_CANVAS_MODE_FGBG; break;
    }
  }
}

void present_picture(terminal_session& t, const framebuffer& fb) {
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  int cell_width = 0, cell_height = 0;
  cell_pixels(t, cell_width, cell_height);
  // A pixel picture that reached the last row would scroll the terminal.
  int usable_rows = t.protocol == picture_protocol::symbols ? rows : rows - 1;
  cell_area area =
      fit_picture(monitor_aspect, columns, usable_rows, double(cell_width) / double(cell_height));
  if (t.picture_shown && t.shown_valid && area == t.picture_area &&
      same_picture(fb, t.shown_picture))
    return;

  bool whole_screen = !t.picture_shown || !t.shown_valid || area != t.picture_area;
  // ncurses sends what it holds and hides the cursor before the picture goes
  // out past it.
  curs_set(0);
  refresh();
  std::string out;
  if (t.protocol == picture_protocol::kitty && t.picture_shown) out += kitty_delete_all;
  if (whole_screen) out += "\033[0m" + black_background(t.depth) + "\033[2J";
  out += render(t, fb, area, cell_width, cell_height);
  // The cursor goes back where ncurses left it: its next update moves
  // relative to that place, and a clear of the whole terminal would
  // otherwise start wherever the picture ended.
  out += "\033[0m" + cursor_to(getcury(curscr), getcurx(curscr));
  write_to_terminal(t, out);

  t.picture_shown = true;
  t.shown_valid = true;
  t.enlarge_message = false;
  t.picture_area = area;
  t.shown_picture = fb;
}

void remove_picture(terminal_session& t) {
  if (t.protocol == picture_protocol::kitty) write_to_terminal(t, kitty_delete_all);
  t.picture_shown = false;
  t.shown_valid = false;
  t.curses_stale = true;
}

}  // namespace quorvel::terminal
