#pragma once
// What the terminal backend keeps between calls, shared by its text and
// picture presenters. Internal to the backend.

#include <chafa.h>
#include <curses.h>

#include <array>
#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/display.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "terminal/terminal_colours.hpp"
#include "terminal/terminal_picture.hpp"
#include "terminal/terminal_plot_screen.hpp"
#include "terminal/terminal_signals.hpp"

namespace quorvel::terminal {

struct terminal_session {
  SCREEN* screen = nullptr;
  colour_depth depth = colour_depth::none;
  bool utf8 = false;                         // the locale encodes characters as UTF-8
  int pair_limit = 0;                        // COLOR_PAIRS
  std::map<std::pair<int, int>, int> pairs;  // terminal fg, bg -> colour pair
  int next_pair = 1;

  key_decoding keys;                      // what the terminal's keys send
  std::string input;                      // bytes from the keyboard not yet decoded
  std::deque<platform::key> typed_ahead;  // keys decoded during long work, not yet taken
  std::chrono::steady_clock::time_point keyboard_heeded{};  // when work last read the keyboard
  pending_signals held;  // exits noted, thrown by the next key wait

  platform::display last;  // the model as last presented, for redraws
  bool have_last = false;

  // What the terminal shows now.
  std::array<platform::cell, platform::text_rows * platform::text_columns> shown{};
  bool shown_valid = false;      // false: every cell is drawn again
  bool enlarge_message = false;  // the terminal is too small and says so
  bool asked_resize = false;     // the terminal was asked once to become 80x25
  bool curses_stale = false;     // bytes went past ncurses: its screen image is wrong

  // Pictures.
  ChafaTermInfo* term_info = nullptr;
  picture_protocol protocol = picture_protocol::symbols;
  ChafaCanvasMode canvas_mode = CHAFA_CANVAS_MODE_INDEXED_240;
  int answered_cell_width = 0;  // the cell size the terminal answered, 0: none
  int answered_cell_height = 0;
  bool picture_shown = false;
  platform::framebuffer shown_picture;  // what the picture on the terminal was made from
  cell_area picture_area;
  plot_screen_shown plot_shown;  // the 640x350 screen, cell by cell
};

// Text mode: the cells that changed, then the cursor.
void present_text(terminal_session&, const platform::text_screen&);
// The terminal is below 80x25 (too_small): a centred notice of the size
// needed and the size now; the first time, the terminal is also asked to
// grow (XTWINOPS 8), which xterm and some others do.
bool too_small();
void show_enlarge_message(terminal_session&);
// Forget what the terminal shows, so that the next present draws it all.
void invalidate_screen(terminal_session&);

// Graphics modes: the framebuffer as a picture filling the terminal.
// From the terminal's answers to capability_queries and the environment.
void choose_picture_protocol(terminal_session&, const terminal_answers&);
void present_picture(terminal_session&, const platform::framebuffer&);
// Takes a pixel picture off the terminal before text comes back.
void remove_picture(terminal_session&);

// Bytes straight to the terminal, past ncurses.
void write_to_terminal(terminal_session&, std::string_view bytes);

}  // namespace quorvel::terminal
