// The HP48 listing conversion on a full listing of 9,999 points, given in
// descending order so that the sort has all the work to do.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "hp48/hp48_to_pts.hpp"
#include "support/headless_program.hpp"

namespace {

using quorvel::testing::headless_program;

// A folder of its own with the listing in it, made once per run and
// removed at its end.
struct listing_folder {
  std::filesystem::path dir;
  listing_folder() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("quorvel-hp48-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::string listing = "%%HP: T(1)A(D)F(.);\r\nDIR\r\n";
    for (int n = 9999; n >= 1; --n) {
      std::string number = std::to_string(n);
      listing += " P" + number + "\r\n{ " + std::to_string(5000 + n) + ".125 " +
                 std::to_string(4000 + n) + ".5 10" + number + ".25 CP" + number + " }\r\n";
    }
    listing += "END\r\n";
    quorvel::testing::write_file(dir / "JOB.H48", listing);
  }
  ~listing_folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const std::filesystem::path& listing_dir() {
  static const listing_folder folder;
  return folder.dir;
}

void convert_listing(benchmark::State& state, const char* answers) {
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(listing_dir());
  for (auto _ : state) {
    headless_program p(answers);
    benchmark::DoNotOptimize(quorvel::hp48::hp48_to_pts(p.state));
  }
  std::filesystem::current_path(previous);
  state.SetItemsProcessed(state.iterations() * 9999);
}

void convert_9999_points(benchmark::State& state) {
  convert_listing(state, "JOB.H48{Enter}{Enter}yx");
}
BENCHMARK(convert_9999_points)->Unit(benchmark::kMillisecond);

// Renumbered from 9990: the numbers run past 10000.
void convert_9999_points_renumbered(benchmark::State& state) {
  convert_listing(state, "JOB.H48{Enter}9990{Enter}yx");
}
BENCHMARK(convert_9999_points_renumbered)->Unit(benchmark::kMillisecond);

}  // namespace
