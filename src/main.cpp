// quorvel: survey point file conversions, drafting and stakeout in a text
// console.

#include <cstdio>
#include <exception>
#include <iostream>

#include "platform/file_system.hpp"
#include "shell/main_menu.hpp"
#include "shell/session.hpp"
#include "terminal/terminal_backend.hpp"

int main() {
  using namespace quorvel;
  if (!terminal::terminal_available()) {
    std::cerr << "quorvel: needs a terminal; start it in a terminal window of at least 80x25\n";
    return 2;
  }
  int status = 0;
  std::string farewell;
  try {
    terminal::terminal_backend terminal;
    platform::real_file_system disk;
    shell::session state(disk);
    state.machine.port = &terminal;
    try {
      status = shell::run_program(state);
      farewell = state.farewell;
    } catch (const platform::program_exit& e) {
      // The terminal ended the program: an interrupt, a hang-up.
      status = e.status;
      farewell = e.message;
    }
  } catch (const std::exception& e) {
    std::cerr << "quorvel: " << e.what() << "\n";
    return 1;
  }
  // The terminal is restored by now; words left for the user stay on it.
  if (!farewell.empty()) std::cout << farewell << std::endl;
  return status;
}
