#pragma once
// What the menu keeps from the start of the program to its end: the
// program-wide values, and the values each subsystem keeps from one run of
// its operation to the next, each owned and documented by its subsystem.

#include "dialog/program_state.hpp"
#include "dxfdraw/drafting_values.hpp"
#include "dxfimport/dxf_import_values.hpp"
#include "fieldimport/sdr33_values.hpp"
#include "plot/plot_values.hpp"

namespace quorvel::shell {

struct session : dialog::program_state {
  explicit session(platform::file_system& fs) : dialog::program_state(fs) {}

  // Each subsystem's values, owned and documented by the subsystem.
  fieldimport::sdr33_values sdr33;          // the SDR33 import's station and orientation
  plot::plot_values plot;                   // the screen plot's line switch
  dxfdraw::drafting_values drafting;        // the drafting's from point, layer texts, curves
  dxfimport::dxf_import_values dxf_import;  // the DXF import's counters
};

}  // namespace quorvel::shell
