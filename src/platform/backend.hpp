#pragma once
// What a backend gives the program: it presents the display model, delivers
// keys and reads the clock. The terminal backend serves users; the headless
// backend serves the tests.

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/display.hpp"

namespace quorvel::platform {

struct clock_reading {
  int year = 1998, month = 3, day = 7;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// Ends the program by one path: files closed, terminal restored, this
// status. A message is left on the restored terminal, as DOS left the last
// words of a program on its screen.
struct program_exit {
  int status = 0;
  std::string message = "";
};

class backend {
 public:
  virtual ~backend() = default;
  // Show the model as it stands now.
  virtual void present(const display&) = 0;
  // The next key in poll_key's form: one character (UTF-8), or code 0 and a
  // scan code for a key without a character. With wait, blocks until a key
  // comes (never spinning); without, gives nothing when no key is waiting.
  // May throw program_exit (an interrupt, a hang-up).
  virtual std::optional<std::string> next_key(bool wait) = 0;
  virtual clock_reading now() = 0;
};

// Extended keys: code 0 followed by the DOS scan code.
namespace scan {
inline constexpr char f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65,
                      f8 = 66, f9 = 67, f10 = 68, f11 = char(133), f12 = char(134);
inline constexpr char home = 71, up = 72, page_up = 73, left = 75, right = 77,
                      end = 79, down = 80, page_down = 81, insert = 82, del = 83;
}  // namespace scan
std::string extended_key(char scan_code);
bool is_extended_key(const std::string& key);

}  // namespace quorvel::platform
