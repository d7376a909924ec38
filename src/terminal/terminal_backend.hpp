#pragma once
// The backend that serves users: the display model shown in a terminal with
// ncurses (pictures through libchafa), keys read from it, the local clock.

#include <memory>
#include <optional>
#include <string>

#include "platform/backend.hpp"

namespace quorvel::terminal {

// Standard input and output are both terminals.
bool terminal_available();

struct terminal_session;

// Takes over the terminal when made (raw keys, the alternate screen) and
// gives it back exactly as it was when destroyed. One at a time.
class terminal_backend : public platform::backend {
 public:
  terminal_backend();  // throws std::runtime_error when the terminal cannot be used
  ~terminal_backend() override;
  terminal_backend(const terminal_backend&) = delete;
  terminal_backend& operator=(const terminal_backend&) = delete;

  void present(const platform::display&) override;
  // Throws program_exit: 128 + the signal for one that ends the program
  // (130 on Ctrl-C as on SIGINT), 129 when the terminal goes away.
  platform::key next_key() override;
  void heed_interruptions() override;
  platform::clock_reading now() override;  // local time, hundredths from the clock

 private:
  std::unique_ptr<terminal_session> session_;
};

}  // namespace quorvel::terminal
