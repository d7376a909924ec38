// The file layer on the paths that the field converters take for every
// field: a cut through the scratch file (written, closed, read back), and
// the opening of a name that exists as typed.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "support/headless_program.hpp"
#include "textio/print.hpp"
#include "textio/text_files.hpp"

namespace {

namespace textio = quorvel::textio;
using quorvel::testing::headless_program;

// A folder of its own, the current one while the benchmark runs.
struct bench_folder {
  std::filesystem::path dir, previous;
  bench_folder() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("quorvel-files-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    quorvel::testing::write_file("job.pts", "1,5000.25,4000.5,100.2,CURB\r\n");
  }
  ~bench_folder() {
    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// One cut: the piece written to "test0", closed, opened again and read.
void BM_ScratchFileCut(benchmark::State& s) {
  bench_folder folder;
  headless_program p;
  for (auto _ : s) {
    {
      textio::output_file out = textio::create_output(p.state.disk, "test0");
      textio::print_to_file(out, {"  5000.2500,", textio::line_end});
      out.commit();
    }
    textio::input_text in = textio::open_input(p.state.disk, "test0");
    benchmark::DoNotOptimize(in.read_line());
  }
}
BENCHMARK(BM_ScratchFileCut);

void BM_OpenExistingNameForInput(benchmark::State& s) {
  bench_folder folder;
  headless_program p;
  for (auto _ : s) benchmark::DoNotOptimize(textio::open_input(p.state.disk, "job.pts").at_end());
}
BENCHMARK(BM_OpenExistingNameForInput);

}  // namespace
