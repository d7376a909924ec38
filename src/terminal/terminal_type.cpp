/*
 * Asks terminfo about the terminal on standard output and throws when its entry has no
 * cursor-placement string.
 */
#include "terminal/terminal_type.hpp"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace quorvel::terminal {

void refuse_terminal_without_cursor_placement() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return;
  const char* placement = tigetstr("cup");
  bool places = placement != nullptr && placement != reinterpret_cast<const char*>(-1);
  // The string belongs to the entry freed here, so it is judged beforehand; freeing ahead of the
  // branch covers both the return and the throw.
  del_curterm(cur_term);
  if (places) return;
  const char* term = std::getenv("TERM");
  throw std::runtime_error(std::string("the terminal \"") + (term != nullptr ? term : "") +
                           "\" cannot place the cursor; run it in a terminal window such as xterm");
}

}  // namespace quorvel::terminal
