// The SDR33 conversion of a 4-character file of 50,000 observations, every
// tenth with a suffix point, against copying the same bytes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "fieldimport/sdr33_to_pts.hpp"
#include "support/headless_program.hpp"

namespace {

using quorvel::testing::headless_program;

constexpr int observations = 50000;

// Pads on the right with blanks, and cuts a text longer than the width: "57" at width 4 becomes
// "57  ", while "12345" would lose its 5.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A folder of its own with the dump in it, made once per run and removed at
// its end.
struct dump_folder {
  std::filesystem::path dir;
  dump_folder() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("quorvel-sdr33-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::string dump =
        "02TP1   5000.000  5000.000  100.000   1.5       STATION\r\n"
        "07TP1   2   0         0\r\n03NM1.5\r\n";
    // A fixed seed gives the same dump on every run with the same library, so that timings can be
    // compared.
    std::mt19937 rng(33);
    std::uniform_real_distribution<double> distance(5, 500), zenith(80, 100), circle(0, 360);
    char number[32];
    for (int i = 0; i < observations; ++i) {
      // Gives 2 to 9999 and then 2 again: it fits the four columns and never repeats the 1 of the
      // station record above.
      dump += "09F11   " + padded(std::to_string(i % 9998 + 2), 4);
      // The calls in a braced list are evaluated from left to right, so the three draws keep their
      // order. The largest, "500.0000", has 8 characters and fits its 10 columns.
      for (double v : {distance(rng), zenith(rng), circle(rng)}) {
        std::snprintf(number, sizeof number, "%.4f", v);
        dump += padded(number, 10);
      }
      dump += i % 10 == 0 ? "CURB&.5\r\n" : "SHOT\r\n";
    }
    quorvel::testing::write_file(dir / "JOB.SDR", dump);
  }
  ~dump_folder() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const std::filesystem::path& dump_dir() {
  static const dump_folder folder;
  return folder.dir;
}

void convert_50000_observations(benchmark::State& state) {
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dump_dir());
  for (auto _ : state) {
    // Removed so that each pass makes a new file: over an old one the program would ask first, and
    // the typed keys hold no answer to that.
    std::filesystem::remove("JOB.PTS");
    headless_program p("JOB.SDR{Enter}JOB.PTS{Enter}m");
    // The program is new in each pass, so pi has to be set each time before the conversion.
    p.state.pi = 4 * std::atan(1.0);
    benchmark::DoNotOptimize(quorvel::fieldimport::sdr33_to_pts(p.state, p.state.sdr33));
  }
  std::filesystem::current_path(previous);
  state.SetItemsProcessed(state.iterations() * observations);
}
BENCHMARK(convert_50000_observations)->Unit(benchmark::kMillisecond);

// The anchor: the same bytes read whole and written to a new file.
void copy_same_bytes(benchmark::State& state) {
  const std::filesystem::path source = dump_dir() / "JOB.SDR", copy = dump_dir() / "COPY.SDR";
  for (auto _ : state) {
    std::ifstream in(source, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out << bytes.str();
    // Closed inside the loop so that flushing the last bytes is timed too, and good() tells
    // whether that worked.
    out.close();
    benchmark::DoNotOptimize(out.good());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(source)));
}
BENCHMARK(copy_same_bytes)->Unit(benchmark::kMillisecond);

}  // namespace
