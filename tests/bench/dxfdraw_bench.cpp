// Loading a 30,000-point source into the drafting's drawing: every point
// indexed and annotated (120,000 entities), against copying the drawing's
// bytes as cp would; the command line's drawing of the same points with
// the lines of their codes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "dxfdraw/drafting_job.hpp"
#include "dxfdraw/layer_table.hpp"
#include "dxfdraw/linework.hpp"
#include "dxfdraw/point_drawing_job.hpp"
#include "support/headless_program.hpp"

namespace {

using quorvel::testing::headless_program;

constexpr int survey_points = 30000;

// Owns a temporary folder holding the generated survey.pts; the random number in its name makes a
// clash between two runs unlikely.
struct survey_folder {
  std::filesystem::path dir;
  survey_folder() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("quorvel-dxf-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::string pts;
    for (int n = 1; n <= survey_points; ++n) {
      // Remainders vary the fields yet give the same text on every run: point 1000 becomes
      // "1000,538003.0,1455009.25,630.31,CURB 12".
      pts += std::to_string(n) + "," + std::to_string(538000 + n % 997) + "." +
             std::to_string(n % 1000) + "," + std::to_string(1455000 + n % 991) + ".25," +
             std::to_string(600 + n % 97) + ".31,CURB " + std::to_string(n % 13) + "\r\n";
    }
    quorvel::testing::write_file(dir / "survey.pts", pts);
  }
  ~survey_folder() {
    // An exception leaving a destructor would end the process, so a failed removal is put into ec
    // and dropped.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// The folder is made on the first call and lasts until the program exits, so both benchmarks work
// in the same one and a drawing written by the first is there for the second.
const std::filesystem::path& survey_dir() {
  static const survey_folder folder;
  return folder.dir;
}

// The drawing of the survey at scale 50, with its end lines, put in place.
void annotate_the_survey() {
  headless_program p;
  quorvel::core::job_listener quietly;
  auto r =
      quorvel::dxfdraw::annotate_points(p.state.disk, {"survey.pts", "survey.DXF", 4}, quietly);
  if (!r.failure) quorvel::dxfdraw::end_drawing(r.drawing);
}

void load_and_annotate_30000_points(benchmark::State& state) {
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(survey_dir());
  for (auto _ : state) annotate_the_survey();
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size("survey.DXF")));
  std::filesystem::current_path(previous);
}
BENCHMARK(load_and_annotate_30000_points)->Unit(benchmark::kMillisecond);

// The command line's drawing of the survey: the points annotated, the
// CURB shots joined into 3D polylines of the code table's layer.
void draw_30000_points_with_their_lines(benchmark::State& state) {
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(survey_dir());
  const std::vector<quorvel::dxfdraw::layers_line> lines =
      quorvel::dxfdraw::layers_lines_of("codes.dat", "CURB               03        DASHED\r\n");
  const quorvel::dxfdraw::code_table codes(lines);
  const quorvel::dxfdraw::dxf_tables tables = quorvel::dxfdraw::tables_of(lines, 50);
  for (auto _ : state) {
    headless_program p;
    quorvel::core::job_listener quietly;
    benchmark::DoNotOptimize(quorvel::dxfdraw::draw_pts_file(
        p.state.disk, {"survey.pts", "lines.DXF", tables, {.scale = 50, .lines = &codes}},
        quietly));
  }
  state.SetItemsProcessed(state.iterations() * survey_points);
  std::filesystem::current_path(previous);
}
BENCHMARK(draw_30000_points_with_their_lines)->Unit(benchmark::kMillisecond);

// The anchor: the same drawing's bytes copied whole.
void copy_the_drawing_bytes(benchmark::State& state) {
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(survey_dir());
  if (!std::filesystem::exists("survey.DXF")) annotate_the_survey();
  for (auto _ : state)
    std::filesystem::copy_file("survey.DXF", "copy.DXF",
                               std::filesystem::copy_options::overwrite_existing);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size("survey.DXF")));
  std::filesystem::current_path(previous);
}
BENCHMARK(copy_the_drawing_bytes)->Unit(benchmark::kMillisecond);

}  // namespace
