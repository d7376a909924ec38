#pragma once
// What a backend gives the program: it presents the display model, delivers
// keys and reads the clock. The terminal backend serves users; the headless
// backend serves the tests.

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/display.hpp"
#include "platform/key.hpp"

namespace quorvel::platform {

struct clock_reading {
  int year = 1998, month = 3, day = 7;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// Ends the program by one path: files closed, terminal restored, this
// status (128 + the signal for one that ended it). A message is left on the restored terminal, as
// DOS left the last words of a program on its screen.
struct program_exit {
  int status = 0;
  std::string message = "";
};

class backend {
 public:
  virtual ~backend() = default;
  // Show the model as it stands now.
  virtual void present(const display&) = 0;
  // The next key: blocks until a key comes (never spinning). May throw
  // program_exit (an interrupt, a hang-up).
  virtual key next_key() = 0;
  virtual clock_reading now() = 0;
  // Long work calls this between its pieces, every few thousand records:
  // a suspension asked for (Ctrl-Z, SIGTSTP) is carried out here, and a
  // signal that ends the program (or Ctrl-C) throws program_exit, so that
  // the work unwinds. Keys typed meanwhile wait for next_key. Cheap enough
  // to be called often.
  virtual void heed_interruptions() {}
};

}  // namespace quorvel::platform
