#pragma once
// What the terminal's type must offer for the screens to be shown at all.

namespace quorvel::terminal {

// Refuses, before anything is sent to it, a terminal whose terminfo entry
// cannot place the cursor (TERM=dumb, an editor's shell buffer): the
// screens would never show while the keys still acted. Throws
// std::runtime_error saying so. A type without an entry is left to
// ncurses, which refuses it in its turn.
void refuse_terminal_without_cursor_placement();

}  // namespace quorvel::terminal
