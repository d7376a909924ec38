#pragma once
// The keys of the terminal in use: the sequences its terminfo entry gives
// for the keys the program knows, for decode_key, and the control
// characters that the backend acts on itself.

#include "terminal/key_decoder.hpp"

namespace quorvel::terminal {

// Ctrl-C as a raw-mode terminal delivers it: it ends the program.
inline constexpr char32_t interrupt_character = 3;
// Ctrl-Z: the program is suspended, as the shell's job control expects.
inline constexpr char32_t suspend_character = 26;

// From the terminfo entry that ncurses has set up (setupterm, newterm).
// The keypad's own capabilities (ka1, kb2, ...) are left out: the keypad in
// application mode is read in its standard form, as the digits on its keys.
key_decoding terminal_key_decoding(bool utf8);

}  // namespace quorvel::terminal
