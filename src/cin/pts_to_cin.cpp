/*
 * Runs the PTS to CIN direction through the shared dialog; the intro, the extension and the job
 * are what it supplies, and the dialog's next step is returned as it comes.
 */
#include "cin/pts_to_cin.hpp"

#include <string_view>

#include "cin/cin_dialog.hpp"
#include "cin/pts_to_cin_job.hpp"

namespace quorvel::cin {

namespace {

constexpr std::string_view intro_lines[] = {
    "",
    "                       Input file needs to be P,N,E,Z,D.",
    "                 Output will be formatted as a CDOT *.CIN ascii",
    "                  coordinate file, as used with CDOT's WinCOGO.",
    "",
};

}  // namespace

next_step pts_to_cin(program_state& state) {
  return run_cin_dialog(state, intro_lines, "CIN", write_cin_file);
}

}  // namespace quorvel::cin
