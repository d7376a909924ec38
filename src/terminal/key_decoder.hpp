#pragma once
// What the bytes a terminal sends from its keyboard mean. Characters come as
// UTF-8 (or one byte each under another encoding), Enter, Backspace, Tab and
// Escape as their control codes, and keys without a character as escape
// sequences: those the terminal's own description names (terminfo's kcuu1,
// kf1, ...) and the standard forms of the VT100 line, in both cursor-key and
// keypad modes, with xterm's modifier parameter ("CSI 1;5D" is Ctrl-Left).
// A pure function over bytes: the backend reads them, this decodes them.
//
// Worked examples, read from the front of the bytes:
//   "a"            'a'
//   "\xC3\xA9"     U+00E9 (UTF-8)
//   "\r", "\n"     Enter          "\x7f", "\b"   Backspace
//   "\033[A"       Up             "\033OA"       Up (cursor-key mode)
//   "\033[1;2C"    Shift-Right    "\033[5~"      Page Up
//   "\033OP"       F1             "\033[[A"      F1 (the Linux console)
//   "\033Ot"       '4' from the keypad in application mode
//   "\033"         Escape once nothing more comes; "\033x" Escape, then 'x'
//   "\033[?1;2c"   nothing: an answer to a question, not a key

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key.hpp"

namespace quorvel::terminal {

// A key as the terminal's description gives it, looked for before the
// standard forms. A sequence that starts with a typed character is never
// taken, so that no description can hide that character.
struct key_sequence {
  std::string bytes;
  platform::key key;
};

struct key_decoding {
  std::vector<key_sequence> sequences;
  bool utf8 = true;  // false: each byte is one character, its code the byte's value
};

struct decoded_key {
  // The bytes taken from the front; 0 when they may still become a longer
  // sequence and more are on the way.
  std::size_t length = 0;
  // Nothing for bytes that are no key the program knows: an answer to a
  // question, a sequence of an unknown key, a byte that is no character.
  std::optional<platform::key> key;
};

// Decodes from the front of bytes. complete: no more bytes are coming for
// now (the moment a sequence's rest would take has passed), so a sequence
// begun is taken as far as it goes: a lone ESC is the Escape key, and so is
// the ESC of a sequence cut short, the rest following as typed.
decoded_key decode_key(std::string_view bytes, const key_decoding& keys, bool complete);

}  // namespace quorvel::terminal
