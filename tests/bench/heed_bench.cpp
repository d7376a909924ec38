// How soon each long job lets a signal or Ctrl-Z be heeded: the longest
// stretch of work between two progress reports (from the start to the
// first, between two, from the last to the end), on 500,000 records in
// memory. Aim: under 50 ms, so that the program stops or suspends within
// 100 ms of being asked.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "cin/cin_to_pts_job.hpp"
#include "cin/pts_to_cin_job.hpp"
#include "fieldimport/crd_to_pts_job.hpp"
#include "fieldimport/sdr33_to_pts_job.hpp"
#include "hp48/hp48_to_pts_job.hpp"
#include "hp48/pts_to_hp48_job.hpp"
#include "platform/display.hpp"
#include "platform/memory_file_system.hpp"
#include "plot/plot_job.hpp"
#include "textio/disk.hpp"

namespace {

using namespace quorvel;
using clock_type = std::chrono::steady_clock;

// The coordinates made from this count run up to 5500.000 and 5000.000. They keep four digits
// before the point, which the column formats below rely on.
constexpr int record_count = 500'000;

// The format must take an int and then two doubles, in that order, because the compiler cannot
// check a format passed in as a variable. snprintf cuts a longer text to 159 characters instead of
// running over; the longest record here, the two-line CRD one, takes about 100.
std::string numbered(const char* format, int n, double a, double b) {
  char line[160];
  std::snprintf(line, sizeof line, format, n, a, b);
  return line;
}

// Joins the heading and one record for each number from 1 to record_count. The record's form is
// left to the callable, so that all the file kinds hold the same points.
template <typename Line>
std::string lines_of(Line line, const char* heading = "") {
  std::string text = heading;
  // Point 1 gets 5000.001 and 4000.002, the last one 5500.000 and 5000.000. The steps of 0.001 and
  // 0.002 keep every pair distinct at the three decimals printed.
  for (int n = 1; n <= record_count; ++n) text += line(n, 5000 + n / 1000.0, 4000 + n / 500.0);
  return text;
}

// Every file a job of this benchmark reads, made once.
const platform::memory_file_system& sources() {
  // A local static is filled at the first call only. longest_gap makes that call while the timing
  // is paused, so that building these large texts is not measured.
  static const platform::memory_file_system fs = [] {
    platform::memory_file_system m;
    m.add_file("big.pts", lines_of([](int n, double a, double b) {
                 return numbered("%d,%.3f,%.3f,100.5,CURB\r\n", n, a, b);
               }));
    m.add_file("big_lf.pts", lines_of([](int n, double a, double b) {
                 return numbered("%d,%.3f,%.3f,100.5,CURB\n", n, a, b);
               }));
    m.add_file("big.cin", lines_of(
                              [](int n, double a, double b) {
                                return numbered("Store %d %.3f %.3f 100.5 *CURB* /\r\n", n, a, b);
                              },
                              " Set Units Feet\r\n"));
    m.add_file("big.h48", lines_of(
                              [](int n, double a, double b) {
                                return numbered(" P%d\r\n{ %.3f %.3f 100.5 CURB }\r\n", n, a, b);
                              },
                              "%%HP: T(1)A(D)F(.);\r\nDIR\r\n") +
                              "END\r\n");
    m.add_file("big.sdr", lines_of([](int n, double a, double b) {
                 // The number has four columns, so it is taken modulo 10000: point 10000 is
                 // written as 0, and each number comes back 50 times. A fifth digit would push the
                 // coordinates out of their columns.
                 return numbered("08KI%-4d%-10.3f%-10.3f100.5     CURB\r\n", n % 10000, a, b);
               }));
    m.add_file("big.crd",
               lines_of(
                   [](int n, double a, double b) {
                     // One point takes two lines here, coordinates and then description, so this
                     // file has twice as many lines as points. The number is again held to four
                     // columns.
                     return numbered(
                         "@D         %-4d                                %-12.3f%-12.3f 100.5\r\n"
                         "@N         CURB\r\n",
                         n % 10000, a, b);
                   },
                   "HEADER\r\n"));
    return m;
  }();
  return fs;
}

// The stretches between the reports.
class gap_watch {
 public:
  // Must come before the first mark(): last_ otherwise stands at the clock's epoch, and the first
  // stretch would be counted from there.
  void start() { last_ = clock_type::now(); }
  void mark() {
    const clock_type::time_point now = clock_type::now();
    // Only the longest stretch is kept. Marks at 10, 45 and 50 ms after the start give stretches
    // of 10, 35 and 5 ms, so longest_ ends at 35 ms.
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }
  double longest_ms() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

 private:
  clock_type::time_point last_;
  clock_type::duration longest_{};
};

// A job's listener that marks each report.
template <typename Listener>
class watched : public Listener {
 public:
  // Keeps a reference, so the gap_watch must outlive the listener. The jobs take different
  // listener types, hence the template; each base must have a virtual progress() with these two
  // arguments for the override below to compile.
  explicit watched(gap_watch& w) : watch_(w) {}
  void progress(std::uint64_t, std::uint64_t) override { watch_.mark(); }

 private:
  gap_watch& watch_;
};

// Runs the job once per iteration and puts the longest stretch of all the iterations into a
// counter. That counter is the result to read: the time that the library prints is that of the
// whole job.
void longest_gap(benchmark::State& state,
                 const std::function<void(textio::disk&, gap_watch&)>& job) {
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration works on a copy, since the jobs write their output into the folder and
    // sources() is shared by all the benchmarks. The copying is done while the timing is paused.
    platform::memory_file_system fs = sources();
    textio::disk disk(fs);
    gap_watch watch;
    state.ResumeTiming();
    watch.start();
    job(disk, watch);
    // Closes the stretch from the last report to the job's return. A job that never reports has
    // its whole duration counted as one stretch.
    watch.mark();
    longest = std::max(longest, watch.longest_ms());
  }
  state.counters["longest_gap_ms"] = longest;
}

void heed_pts_to_hp48(benchmark::State& state) {
  longest_gap(state, [](textio::disk& d, gap_watch& g) {
    watched<hp48::listing_listener> w(g);
    benchmark::DoNotOptimize(hp48::write_hp48_listing(d, "big.pts", "BIG.H48", w));
  });
}
void heed_hp48_to_pts(benchmark::State& state) {
  longest_gap(state, [](textio::disk& d, gap_watch& g) {
    watched<hp48::pts_listener> w(g);
    benchmark::DoNotOptimize(hp48::write_pts_from_listing(d, "big.h48", "out.pts", 0, w));
  });
}
// A PTS file with line feeds alone: every one made a CR LF as it is read.
void heed_pts_with_line_feeds_to_hp48(benchmark::State& state) {
  // The same job as in heed_pts_to_hp48, on records that differ only in their line ends, so the
  // difference between the two counters is the cost of those.
  longest_gap(state, [](textio::disk& d, gap_watch& g) {
    watched<hp48::listing_listener> w(g);
    benchmark::DoNotOptimize(hp48::write_hp48_listing(d, "big_lf.pts", "BIG.H48", w));
  });
}
void heed_pts_to_cin(benchmark::State& state) {
  longest_gap(state, [](textio::disk& d, gap_watch& g) {
    watched<core::line_listener> w(g);
    benchmark::DoNotOptimize(cin::write_cin_file(d, "big.pts", "out.cin", w));
  });
}
void heed_cin_to_pts(benchmark::State& state) {
  longest_gap(state, [](textio::disk& d, gap_watch& g) {
    watched<core::line_listener> w(g);
    benchmark::DoNotOptimize(cin::write_pts_from_cin(d, "big.cin", "out.pts", w));
  });
}
void heed_sdr33_to_pts(benchmark::State& state) {
  longest_gap(state, [](textio::disk& d, gap_watch& g) {
    watched<fieldimport::field_conversion_listener> w(g);
    // Values and azimuth are made anew for each run, so that nothing is carried over from an
    // earlier conversion. The factor 4 * atan(1) is pi.
    fieldimport::sdr33_values values;
    double azimuth = 0;
    benchmark::DoNotOptimize(fieldimport::convert_sdr33_file(d, {"big.sdr", "out.pts"}, values,
                                                             azimuth, 4 * std::atan(1.0), w));
  });
}
void heed_crd_to_pts(benchmark::State& state) {
  longest_gap(state, [](textio::disk& d, gap_watch& g) {
    watched<fieldimport::field_conversion_listener> w(g);
    benchmark::DoNotOptimize(fieldimport::convert_crd_file(d, {"big.crd", "out.pts"}, w));
  });
}
void heed_plot_first_drawing(benchmark::State& state) {
  longest_gap(state, [](textio::disk& d, gap_watch& g) {
    watched<core::job_listener> w(g);
    platform::display screen;
    // The mode is set before the drawing, which goes into this screen's graphics. The watch is
    // already running, so this counts towards the first stretch.
    platform::set_mode(screen, platform::display_mode::graphics_640x350);
    // Starts empty, as on a new visit to the viewer, so no points from an earlier drawing are at
    // hand.
    plot::plot_points points;
    benchmark::DoNotOptimize(plot::draw_pts_plot(d, "big.pts", plot::view_parameters{},
                                                 plot::plot_values{}, points, screen.graphics, w));
  });
}

}  // namespace

// One iteration is fixed for each job: the figure wanted is a longest stretch, not a mean that
// gets steadier with repeats.
BENCHMARK(heed_pts_to_hp48)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(heed_pts_with_line_feeds_to_hp48)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(heed_hp48_to_pts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(heed_pts_to_cin)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(heed_cin_to_pts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(heed_sdr33_to_pts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(heed_crd_to_pts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(heed_plot_first_drawing)->Unit(benchmark::kMillisecond)->Iterations(1);
