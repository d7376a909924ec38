#pragma once
// What the terminal can show, asked of the terminal itself at start-up and
// combined with its environment. The queries, the reading of the answers
// and the choice are pure functions, tested with answers recorded from real
// terminals; terminal_backend sends the queries and reads the answers.

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::terminal {

enum class picture_protocol { symbols, sixel, kitty, iterm2 };

// Sent in one write: the kitty graphics query (a 1x1 picture, "a=q", that
// kitty checks and answers without showing), the cell size in pixels
// (XTWINOPS 16) and the primary device attributes (DA1). Every terminal of
// the VT100 line answers DA1 and answers in order, so its answer comes last
// and closes the others; terminals ignore the queries they do not know.
inline constexpr std::string_view kitty_graphics_query =
    "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\";
inline constexpr std::string_view size_and_attribute_queries =
    "\033[16t"
    "\033[c";

// What the answers said. Bytes that are no answer (keys typed meanwhile)
// are kept, in order, for the keyboard.
struct terminal_answers {
  bool answered = false;        // DA1 answered: nothing more will come
  std::vector<int> attributes;  // DA1's parameters, "CSI ? 63;1;2;4 c": 4 is sixel
  bool kitty_graphics = false;  // "APC G i=31;OK ST"
  int cell_width = 0;           // XTWINOPS 16, "CSI 6;height;width t"; 0: not told
  int cell_height = 0;
  std::string other_bytes;
};
// Reads whatever of the answers has arrived; partial answers at the end are
// left out of other_bytes, complete ones are recognised anywhere.
terminal_answers read_terminal_answers(std::string_view bytes);

// The environment that matters, with QUORVEL_PICTURES: "sixel", "kitty",
// "iterm2" or "symbols" forces that presentation; any other value is
// ignored.
struct terminal_environment {
  std::string term;           // TERM
  std::string term_program;   // TERM_PROGRAM
  bool kitty_window = false;  // KITTY_WINDOW_ID set
  bool multiplexed = false;   // TMUX or STY set: tmux and screen pass no pictures through
  std::string forced;         // QUORVEL_PICTURES
};
// From the process's environment.
terminal_environment current_environment();

// Inside tmux or screen, by their variables or by TERM when the variables
// were not passed on (a shell started by su, or over ssh from inside tmux).
bool inside_multiplexer(const terminal_environment&);

// The queries to send. Inside a multiplexer, which shows no pictures, the
// kitty graphics query is left out: tmux and screen take an APC string for
// the window's title and would keep the query there.
std::string capability_queries(const terminal_environment&);

// The best presentation of pixels the terminal has, character cells
// otherwise: forced, else characters inside tmux or screen; kitty graphics
// when the query was answered; iTerm2's inline images under iTerm.app;
// sixel when DA1 lists it. A terminal that answered nothing may be kitty by
// its variables (TERM=xterm-kitty, KITTY_WINDOW_ID), else it gets
// characters.
picture_protocol choose_protocol(const terminal_answers&, const terminal_environment&);

// The name QUORVEL_PICTURES takes for each.
std::string_view protocol_name(picture_protocol);

}  // namespace quorvel::terminal
