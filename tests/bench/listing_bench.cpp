// "h" on 200,000 points, dialog, screen and all, beside awk writing the same
// listing from the same file: the conversion is to be the faster.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "hp48/pts_to_hp48.hpp"
#include "support/headless_program.hpp"

namespace {

constexpr int points = 200000;

struct points_folder {
  std::filesystem::path dir;
  points_folder() {
    std::random_device rd;
    dir =
        std::filesystem::temp_directory_path() / ("quorvel-listing-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::string pts;
    for (int n = 1; n <= points; ++n)
      pts += std::to_string(n) + "," + std::to_string(5000 + n % 977) + ".125," +
             std::to_string(4000 + n % 653) + ".5,10" + std::to_string(n % 89) + ".25,CP" +
             std::to_string(n % 7) + "\r\n";
    quorvel::testing::write_file(dir / "big.pts", pts);
  }
  ~points_folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const std::filesystem::path& folder() {
  static const points_folder f;
  return f.dir;
}

// A new listing, as awk writes one; with replacing, over the last one, the
// question answered and the new bytes synced to the device before the rename.
void pts_to_hp48_200000_points(benchmark::State& state) {
  const bool replacing = state.range(0) != 0;
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder());
  for (auto _ : state) {
    if (!replacing) {
      state.PauseTiming();
      std::filesystem::remove("BIG.H48");
      state.ResumeTiming();
    }
    quorvel::testing::headless_program p(replacing ? "big.pts{Enter}yx" : "big.pts{Enter}x");
    benchmark::DoNotOptimize(quorvel::hp48::pts_to_hp48(p.state));
  }
  std::filesystem::current_path(previous);
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(pts_to_hp48_200000_points)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("replacing")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same listing by awk: header, a name and a list line per point, END.
void awk_listing_200000_points(benchmark::State& state) {
  const std::string command =
      "cd '" + folder().string() +
      "' && awk -F, 'BEGIN { printf \"%%%%HP: T(1)A(D)F(.);\\r\\nDIR\\r\\n\" } "
      "{ sub(/\\r$/, \"\"); printf \" P%s\\r\\n{ %s %s %s %s }\\r\\n\", $1, $2, $3, $4, $5 } "
      "END { printf \"END\\r\\n\" }' big.pts > AWK.H48";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("awk failed");
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(awk_listing_200000_points)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
