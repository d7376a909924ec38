#pragma once
// The base of the dialogs' listeners: every progress report of a job is a
// moment to heed the user and the system, through the machine, so that a
// signal or Ctrl-Z during long work is acted on within milliseconds and no
// job knows the terminal. A signal that ends the program throws
// program_exit out of the job, whose outputs are completed or discarded by
// their owners on the way out.
//
//   class echo_lines : public dialog::heeding<hp48::listing_listener> {
//    public:
//     explicit echo_lines(program_state& s) : heeding(s.machine), state_(s) {}
//     void line_written(std::string_view line) override { ... }
//   };
//   dialog::heeding<fieldimport::field_conversion_listener> quiet(state.machine);

#include <cstdint>

#include "platform/machine.hpp"

namespace quorvel::dialog {

template <typename Listener>
class heeding : public Listener {
 public:
  explicit heeding(platform::machine& m) : machine_(m) {}
  void progress(std::uint64_t done, std::uint64_t total) override {
    Listener::progress(done, total);
    platform::heed_interruptions(machine_);
  }

 private:
  platform::machine& machine_;
};

}  // namespace quorvel::dialog
