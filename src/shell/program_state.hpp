#pragma once
// The program-wide values that outlive one operation, with the machine and
// the open files. One value of it is passed by reference to every operation.

#include <string>

#include "platform/machine.hpp"
#include "textio/files.hpp"

namespace quorvel {

struct program_state {
  platform::machine machine;               // display, keyboard, backend
  textio::file_table files;                // open files by number
  std::string current_pts_name = "default0";  // set by file prompts; reset on menu entry
  std::string crd_source_name = "default0";   // the CRD conversion's source; reset on menu entry
  double pi = 0;                           // 4 x arctangent(1), computed on menu entry
  double backsight_azimuth = 0;            // set by the stakeout and the SDR33 import
};

// Where an operation goes when it ends.
enum class next_step { main_menu, quit };

}  // namespace quorvel
