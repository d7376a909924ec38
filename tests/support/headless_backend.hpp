#pragma once
// The backend of the tests: keys from a script, a fixed clock, and the
// display model left for the test to read.
//
// Script notation: characters stand for themselves (UTF-8; any other byte
// as its code page 437 character, as the screen shows it); {Enter}, {Esc}, {BS},
// {Tab}, {Up}, {Down}, {Left}, {Right}, {Home}, {End}, {PgUp}, {PgDn},
// {Ins}, {Del} and {F1} to {F12} name keys; {{ is a "{".
//   "site.pts{Enter}q"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/backend.hpp"

namespace quorvel::platform {

// Thrown when the program waits for a key and the script has none left, so
// a test never hangs.
// Not a std::exception, so that no catch-all of the program takes it.
struct keys_exhausted {};

std::deque<key> parse_key_script(std::string_view script);

class headless_backend : public backend {
 public:
  explicit headless_backend(std::string_view script = "");
  void add_keys(std::string_view script);
  void present(const display& d) override {
    ++presents_;
    if (on_present) on_present(d);
  }
  key next_key() override;
  clock_reading now() override { return clock_; }
  // From the nth call on (from 1), long work is ended as a signal ends it:
  // program_exit with the status.
  void heed_interruptions() override;
  void end_work_at_heed(long n, int status) {
    end_at_heed_ = n;
    end_status_ = status;
  }
  long heeds() const { return heeds_; }

  clock_reading clock_;  // the fixed clock: 1998-03-07 14:05:09.00 unless set
  // Called with the display each time it is presented, as a user would see it then.
  std::function<void(const display&)> on_present;
  int presents() const { return presents_; }
  std::size_t keys_left() const { return script_.size(); }

 private:
  std::deque<key> script_;
  int presents_ = 0;
  long heeds_ = 0, end_at_heed_ = 0;
  int end_status_ = 0;
};

}  // namespace quorvel::platform
