#pragma once
// The stand-in for the DOS machine: the display, the keyboard queue and the
// backend that presents them.

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.hpp"
#include "platform/display.hpp"

namespace quorvel::platform {

struct machine {
  display screen;
  std::deque<key> keys;     // keys taken from the backend, not yet polled
  backend* port = nullptr;  // not owned
};

// Blocks until a key comes and gives it; the display is presented first.
key wait_key(machine&);
void present(machine&);
clock_reading now(machine&);
// Between pieces of long work: see backend::heed_interruptions.
void heed_interruptions(machine&);

// The line editor for typed answers: echoes at the cursor, Backspace, Left,
// Right, Home, End, Delete, Escape (clears the answer), Enter ends it and
// moves the cursor to column 1 of the next row. At most 255 characters.
inline constexpr std::size_t max_answer_length = 255;
std::string edit_line(machine&);

}  // namespace quorvel::platform
