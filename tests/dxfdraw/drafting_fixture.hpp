#pragma once
// A small drafting job for the tests: four points about radius point 10
// (E 1000, N 1000), a layer list, and the drafting command run from the main
// menu through the headless backend.

#include <string>
#include <string_view>

#include "dxfdraw/drafting.hpp"
#include "dxfdraw/dxf_output.hpp"
#include "dxfdraw/layer_table.hpp"
#include "shell/main_menu.hpp"
#include "support/headless_program.hpp"
#include "support/screen_checks.hpp"
#include "textio/text_files.hpp"

namespace quorvel::dxfdraw::test {

using namespace quorvel::testing;

// Point 1 east of the centre, 2 north, 3 west; 2 and 3 carry elevations
// that the spot text shows as 0, and 2 a description longer than the 20
// characters that the index keeps.
constexpr std::string_view job_pts =
    "1,1000,1100,100.5,CURB\r\n"
    "2,1100,1000,-2.3,TOP OF CURB AT THE RETURN\r\n"
    "3,1000,900,.004,W\r\n"
    "10,1000,1000,101,RP\r\n";

// CURB first with 03 and DASHED; EDGE too short for a linetype; a key in
// lower case that no typed name reaches; a second CURB that never wins.
constexpr std::string_view job_layers =
    "CURB               03        DASHED\r\n"
    "EDGE               02\r\n"
    "Curb               09        HIDDEN\r\n"
    "CURB               04        CONTINUOUS\r\n";

// The answers up to the first point prompt: source, DXF name, scale, layer.
constexpr std::string_view to_first_point = "job.pts{Enter}job.dwg{Enter}{Enter}curb{Enter}";

class DraftingJob : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    write_file("job.pts", job_pts);
    write_file("Layers.Dat", job_layers);
    shell::enter_main_menu(p.state);
  }
  // Runs the command until it ends; the step it ends in.
  dialog::next_step run(std::string_view keys) {
    p.type(keys);
    return shell::run_guarded(p.state, drafting);
  }
  // Runs it until the keys run out while it waits; the drawing is then
  // kept as it stands.
  void run_until_keys_run_out(std::string_view keys) {
    p.type(keys);
    EXPECT_THROW(shell::run_guarded(p.state, drafting), platform::keys_exhausted);
  }
  static dialog::next_step drafting(shell::session& s) { return run_drafting(s, s.drafting); }
  headless_program p;
};

// The drawing's bytes as the writers make them: the header with the tables
// of the job's layers and the annotations of its points at scale 50, then
// the entities given.
inline std::string job_drawing_start() {
  headless_program w;
  textio::output_file out = textio::create_output(w.state.disk, "expected.dxf");
  write_dxf_header(out, tables_of(layers_lines_of("Layers.Dat", std::string(job_layers)), 50));
  write_point_annotation(out, 1, 1000, 1100, 100.5f, "CURB", 4);
  write_point_annotation(out, 2, 1100, 1000, 0, "TOP OF CURB AT THE RETURN", 4);
  write_point_annotation(out, 3, 1000, 900, 0, "W", 4);
  write_point_annotation(out, 10, 1000, 1000, 101, "RP", 4);
  out.commit();
  return read_file("expected.dxf");
}
inline constexpr std::string_view drawing_end = " 0 \r\nENDSEC\r\n 0 \r\nEOF\r\n";

}  // namespace quorvel::dxfdraw::test
