#pragma once
// What a key read from the terminal means to the program, in the form that
// backend::next_key gives: "\r", "\b", "\x1b", "\t", other characters as
// UTF-8, keys without a character as code 0 and the DOS scan code.

#include <cstdint>
#include <optional>
#include <string>

namespace quorvel::terminal {

// Ctrl-C as a raw-mode terminal delivers it: it ends the program.
inline constexpr std::uint32_t interrupt_character = 3;
// Ctrl-Z: the program is suspended, as the shell's job control expects.
inline constexpr std::uint32_t suspend_character = 26;

// One result of get_wch: a key code (is_key_code, a KEY_* value) or a
// character. Nothing for keys the program has no use for.
std::optional<std::string> key_text(bool is_key_code, std::uint32_t value);

}  // namespace quorvel::terminal
