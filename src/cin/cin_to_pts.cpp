/*
 * Runs the CIN to PTS direction through the shared dialog, giving it the intro, the output's
 * extension and the job, and passes the dialog's next step back.
 */
#include "cin/cin_to_pts.hpp"

#include <string_view>

#include "cin/cin_dialog.hpp"
#include "cin/cin_to_pts_job.hpp"

namespace quorvel::cin {

namespace {

constexpr std::string_view intro_lines[] = {
    "",
    "                    Input file needs to be a CDOT *.CIN ascii",
    "                 coordinate file (as used with CDOT's WinCOGO).",
    "                          Output will be P,N,E,Z,D.",
};

}  // namespace

next_step cin_to_pts(program_state& state) {
  return run_cin_dialog(state, intro_lines, "PTS", write_pts_from_cin);
}

}  // namespace quorvel::cin
