#pragma once
// What the console conventions work on: the machine (screen, keyboard). The
// program state is made of it, so every dialog hands its program state to
// these functions as it is.

#include "platform/machine.hpp"

namespace quorvel::textio {

struct io_state {
  platform::machine machine;  // display, keyboard, backend
};

}  // namespace quorvel::textio
