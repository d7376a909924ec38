#pragma once
// The program-wide values that outlive one operation, with the machine and
// the open files. One value of it is passed by reference to every operation;
// the values of each subsystem are grouped in a member of their own, and
// each is documented here and nowhere else.

#include <cstdint>
#include <string>

#include "core/next_step.hpp"
#include "platform/file_system.hpp"
#include "textio/disk.hpp"
#include "textio/io_state.hpp"

namespace quorvel {

// The drafting command's values that survive from one run to the next.
struct drafting_values {
  std::string from_text;      // where the next line starts; kept after the command ends
  std::string colour_text;    // of the last matching Layers.Dat line; empty at start
  std::string linetype_text;  // of the last matching Layers.Dat line; empty at start
  int curve_class[2] = {0, 0};      // direction classes of the last curve's two vectors
  double curve_angle[2] = {0, 0};   // their angles in degrees, kept from curve to curve
};

// The DXF import's counters.
struct dxf_import_values {
  std::int16_t point_number = 0;  // the last number given to a created point
  float first_number = 0;         // the beginning number of the last conversion
  float last_number = 0;          // the last number shown in a summary
  float points_created = 0;       // reset at the start of each conversion
  std::int16_t text_height = 0;   // of the numbering drawing's labels
};

struct program_state : textio::io_state {
  explicit program_state(platform::file_system& fs) : disk(fs) {}

  textio::disk disk;  // the files of the operations: the current folder's, or a test's
  std::string current_pts_name = "default0";  // set by file prompts; reset on menu entry
  std::string crd_source_name = "default0";   // the CRD conversion's source; reset on menu entry
  double pi = 0;                 // 4 x arctangent(1), computed on menu entry
  double backsight_azimuth = 0;  // set by the stakeout and by the SDR33 import's backsight records

  drafting_values drafting;
  dxf_import_values dxf_import;

  // How the program ends: its status and the words left on the terminal.
  int exit_status = 0;
  std::string farewell;
};

}  // namespace quorvel
