// The screen plot on 100,000 points: the drawing alone (circles and the
// lines joining them) and a whole drawing from the PTS file, as each key
// of the viewer makes it. Aim: the drawing under 20 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "dialog/heeding_listener.hpp"
#include "platform/graphics.hpp"
#include "plot/plot_drawing.hpp"
#include "support/headless_program.hpp"

namespace {

constexpr int point_count = 100'000;

struct point {
  double x, y;
};

// Shots in the order a survey takes them: each a few pixels from the one
// before, wandering over the screen and beyond its edges.
std::vector<point> surveyed_points() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> step(-8, 8);
  std::vector<point> out(point_count);
  point at{320, 175};
  for (point& p : out) {
    at = {std::fmod(at.x + step(rng) + 840, 840.0), std::fmod(at.y + step(rng) + 550, 550.0)};
    p = {at.x - 100, at.y - 100};
  }
  return out;
}

void BM_DrawPointsIntoFramebuffer(benchmark::State& state) {
  const std::vector<point> points = surveyed_points();
  quorvel::platform::display d;
  quorvel::platform::set_mode(d, quorvel::platform::display_mode::graphics_640x350);
  const double aspect = quorvel::platform::circle_aspect(d.graphics);
  for (auto _ : state) {
    quorvel::platform::fill_framebuffer(d.graphics, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
      quorvel::platform::draw_circle(d.graphics, points[i].x, points[i].y, 3, aspect, 1);
      if (i > 0 && state.range(0) != 0)
        quorvel::platform::draw_line(d.graphics, points[i].x, points[i].y, points[i - 1].x,
                                     points[i - 1].y, 8);
    }
    benchmark::DoNotOptimize(d.graphics.pixels.data());
  }
}
BENCHMARK(BM_DrawPointsIntoFramebuffer)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("lines")
    ->Unit(benchmark::kMillisecond);

// A PTS file of 100,000 points in a folder of its own, removed at the end.
struct survey_folder {
  std::filesystem::path dir;
  survey_folder() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("quorvel-plot-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::mt19937 rng(12);
    std::uniform_real_distribution<double> north(5000, 5460), east(3000, 3630);
    std::string text;
    char line[96];
    for (int n = 1; n <= point_count; ++n) {
      std::snprintf(line, sizeof line, "%d,%.4f,%.4f,%.3f,SHOT\r\n", n, north(rng), east(rng),
                    100 + n % 50 * 0.1);
      text += line;
    }
    quorvel::testing::write_file(dir / "survey.pts", text);
  }
  ~survey_folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_PlotDrawingFromFile(benchmark::State& state) {
  static const survey_folder folder;
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.dir);
  quorvel::testing::headless_program p;
  p.state.current_pts_name = "survey.pts";
  p.state.plot.lines_on = state.range(0) != 0;
  quorvel::plot::plot_points points;
  for (auto _ : state) {
    quorvel::plot::view_parameters view;
    // A new visit reads the file; a key of the same visit does not.
    if (state.range(1) == 0) points = {};
    quorvel::dialog::heeding<quorvel::core::job_listener> quiet(p.state.machine);
    benchmark::DoNotOptimize(quorvel::plot::draw_plot(p.state, p.state.disk, "survey.pts",
                                                      p.state.plot, view, points, quiet));
  }
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_PlotDrawingFromFile)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"lines", "redraw"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
