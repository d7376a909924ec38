#pragma once
// The program-wide values that outlive one operation, with the machine and
// the disk the operations work on. One value of it is passed by reference to
// every dialog. The values that one subsystem keeps from one run to the next
// are its own (plot/plot_values.hpp and the like), composed by the menu's
// session (shell/session.hpp).

#include <string>

#include "dialog/next_step.hpp"
#include "platform/file_system.hpp"
#include "textio/disk.hpp"
#include "textio/io_state.hpp"

namespace quorvel::dialog {

struct program_state : textio::io_state {
  explicit program_state(platform::file_system& fs) : disk(fs) {}

  textio::disk disk;  // the files of the operations: the current folder's, or a test's
  std::string current_pts_name = "default0";  // set by file prompts; reset on menu entry
  std::string crd_source_name = "default0";   // the CRD conversion's source; reset on menu entry
  double pi = 0;                              // 4 x arctangent(1), computed on menu entry
  double backsight_azimuth = 0;  // set by the stakeout and by the SDR33 import's backsight records

  // How the program ends: its status and the words left on the terminal.
  int exit_status = 0;
  std::string farewell;
};

}  // namespace quorvel::dialog
