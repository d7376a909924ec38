// The DXF import on a drawing of 30,000 annotated points as the drafting
// command writes them (120,000 entities, about 11 MB): the whole command,
// the reading alone, and GDAL's ogr2ogr to CSV on the same file as the
// anchor to compare with.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "dxfdraw/dxf_output.hpp"
#include "dxfimport/dxf_scan.hpp"
#include "dxfimport/dxf_to_pts.hpp"
#include "dxfimport/repeat_removal.hpp"
#include "support/headless_program.hpp"
#include "textio/text_files.hpp"

namespace {

using quorvel::testing::headless_program;
constexpr int point_count = 30000;

// A folder of its own with the drawing in it, made once per run and removed
// at its end.
struct drawing_folder {
  std::filesystem::path dir;
  drawing_folder() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("quorvel-dxf-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    headless_program w;
    std::mt19937 rng(30000);
    std::uniform_real_distribution<double> spread(0, 2000);
    const std::string name = (dir / "survey.dxf").string();
    quorvel::textio::output_file out = quorvel::textio::create_output(w.state.disk, name);
    quorvel::dxfdraw::write_dxf_header(out);
    for (int n = 1; n <= point_count; ++n)
      quorvel::dxfdraw::write_point_annotation(out, std::int16_t(n), 5000 + spread(rng),
                                               4000 + spread(rng), float(100 + n % 50) / 4, "TOPO",
                                               4);
    quorvel::dxfdraw::write_dxf_end(out);
    out.commit();
  }
  ~drawing_folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const std::filesystem::path& drawing_dir() {
  static const drawing_folder folder;
  return folder.dir;
}

// The command as the surveyor runs it: read, remove repeats, write T.PTS,
// T.TXT and the numbering drawing, show the summary.
void dxf_import_30000_points(benchmark::State& state) {
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(drawing_dir());
  for (auto _ : state) {
    // "y": the outputs of the run before are replaced.
    headless_program p("survey{Enter}out{Enter}{Enter}{Enter}yx");
    benchmark::DoNotOptimize(quorvel::dxfimport::dxf_to_pts(p.state, p.state.dxf_import));
  }
  std::filesystem::current_path(previous);
  state.SetItemsProcessed(state.iterations() * point_count);
}
BENCHMARK(dxf_import_30000_points)->Unit(benchmark::kMillisecond);

// The reading and the repeat removal alone, on the text in memory.
void dxf_scan_30000_points(benchmark::State& state) {
  const std::string text = quorvel::testing::read_file(drawing_dir() / "survey.dxf");
  for (auto _ : state) {
    auto scan = quorvel::dxfimport::scan_dxf_entities(text);
    benchmark::DoNotOptimize(quorvel::dxfimport::first_appearances(scan.points));
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(dxf_scan_30000_points)->Unit(benchmark::kMillisecond);

// The anchor: GDAL's ogr2ogr on the same drawing, to CSV, when installed.
void ogr2ogr_csv_30000_points(benchmark::State& state) {
  if (std::system("command -v ogr2ogr >/dev/null 2>&1") != 0) {
    state.SkipWithError("ogr2ogr is not installed");
    return;
  }
  const std::string command = "ogr2ogr -f CSV /vsistdout/ '" +
                              (drawing_dir() / "survey.dxf").string() +
                              "' -lco GEOMETRY=AS_WKT >/dev/null 2>&1";
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(ogr2ogr_csv_30000_points)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
