#pragma once
// What the text conventions work on: the machine (screen, keyboard) and the
// open files. The program state is made of it, so every operation hands its
// program state to these functions as it is.

#include "platform/machine.hpp"
#include "textio/files.hpp"

namespace quorvel::textio {

struct io_state {
  platform::machine machine;  // display, keyboard, backend
  file_table files;           // open files by number
};

}  // namespace quorvel::textio
