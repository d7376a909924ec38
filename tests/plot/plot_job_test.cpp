// The plot's jobs on a file system in memory: the drawing of a PTS file into
// a framebuffer, and its picture saved as a PNG file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.hpp"
#include "platform/memory_file_system.hpp"
#include "plot/picture_job.hpp"
#include "plot/plot_job.hpp"
#include "support/fault_sweep.hpp"

namespace quorvel::plot {
namespace {

using platform::memory_file_system;

constexpr std::uint8_t blue = 1, dark_grey = 8;

// The origin at (10.1, 349.925); the others at (10, 275) and (210, 275).
const std::string three_points = "1,5000,3000,10,A\r\n2,5100,3000,10,B\r\n3,5100,3200,10,C\r\n";

class PlotJob : public ::testing::Test {
 protected:
  memory_file_system fs;
  textio::disk disk{fs};
  core::job_listener quiet;

  platform::framebuffer empty_screen() const {
    platform::display d;
    platform::set_mode(d, platform::display_mode::graphics_640x350);
    return d.graphics;
  }
  // A fresh drawing of the file, its points not kept.
  plot_result draw(std::string_view name, platform::framebuffer& fb, bool lines = false) {
    plot_points points;
    return draw_pts_plot(disk, name, view_parameters{}, plot_values{lines}, points, fb, quiet);
  }
  std::uint8_t at(const platform::framebuffer& fb, int x, int y) const {
    return fb.pixels[static_cast<std::size_t>(y * fb.width + x)];
  }
};

// Records that cannot be read (an elevation too large for single
// precision, a record that the file ends in) are left out and take no part
// in the pairing: the picture is the one of the good records alone. The
// count is of lines.
TEST_F(PlotJob, RecordsThatCannotBeReadTakeNoPartInThePairing) {
  fs.add_file("good.pts", three_points);
  fs.add_file("bad.pts",
              "1,5000,3000,10,A\r\n2,5100,3000,1E39\r\n2,5100,3000,10,B\r\n9,1,1,-1E39\r\n"
              "3,5100,3200,10,C\r\n4,5100");
  for (bool lines : {false, true}) {
    SCOPED_TRACE(lines ? "lines on" : "lines off");
    platform::framebuffer good = empty_screen(), bad = empty_screen();
    EXPECT_EQ(draw("good.pts", good, lines).record_count, 3);
    EXPECT_EQ(draw("bad.pts", bad, lines).record_count, 6);
    EXPECT_TRUE(good.pixels == bad.pixels);
    EXPECT_EQ(at(good, 7, 275), blue);                     // the second circle
    EXPECT_EQ(at(good, 110, 275), lines ? dark_grey : 0);  // the third joined to it
  }
}

TEST_F(PlotJob, AFileThatCannotBeReadOrHoldsNothingDrawsNothing) {
  fs.add_file("empty.pts", "");
  fs.add_folder("dir.pts");
  fs.add_file("secret.pts", three_points);
  fs.set_unreadable("secret.pts");
  const platform::framebuffer untouched = empty_screen();
  struct {
    const char* name;
    std::optional<textio::file_cause> cause;
  } cases[] = {{"empty.pts", std::nullopt},
               {"none.pts", textio::file_cause::missing},
               {"dir.pts", textio::file_cause::folder},
               {"secret.pts", textio::file_cause::permission}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::framebuffer fb = empty_screen();
    plot_result r = draw(c.name, fb);
    EXPECT_EQ(r.record_count, 0);
    EXPECT_EQ(r.failure ? std::optional(r.failure->cause) : std::nullopt, c.cause);
    EXPECT_TRUE(fb.pixels == untouched.pixels);
  }
}

// A key redraws from the points kept while the file is as it was; a file
// changed since is read again.
TEST_F(PlotJob, ThePointsKeptServeUntilTheFileChanges) {
  fs.add_file("site.pts", three_points);
  plot_points points;
  platform::framebuffer fb = empty_screen();
  auto redraw = [&] {
    fb = empty_screen();
    return draw_pts_plot(disk, "site.pts", view_parameters{}, plot_values{}, points, fb, quiet);
  };
  ASSERT_FALSE(redraw().failure);
  fs.set_unreadable("site.pts");  // the same file, unchanged: not read again
  EXPECT_FALSE(redraw().failure);
  EXPECT_EQ(at(fb, 210, 273), blue);
  fs.add_file("site.pts", "1,5000,3000,10,A\r\n2,5100,3100,10,B\r\n");
  plot_result r = redraw();
  EXPECT_EQ(r.record_count, 2);
  EXPECT_EQ(at(fb, 210, 273), 0);
  EXPECT_EQ(at(fb, 110, 273), blue);
}

TEST_F(PlotJob, ProgressIsToldInBytesWhileTheFileIsReadThenInPointsDrawn) {
  std::string text;
  for (int n = 1; n <= 10000; ++n) text += std::to_string(n) + ",5000,3000,0,P\r\n";
  fs.add_file("big.pts", text);
  struct : core::job_listener {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> told;
    void progress(std::uint64_t d, std::uint64_t t) override { told.emplace_back(d, t); }
  } listener;
  plot_points points;
  platform::framebuffer fb = empty_screen();
  draw_pts_plot(disk, "big.pts", view_parameters{}, plot_values{}, points, fb, listener);
  // Two passes over the file (its lines counted, its points read), then the
  // points drawn.
  using told = std::pair<std::uint64_t, std::uint64_t>;
  const std::uint64_t size = text.size();
  ASSERT_EQ(listener.told.size(), 7u);
  for (std::size_t pass : {0u, 2u}) {
    EXPECT_EQ(listener.told[pass].second, size);
    EXPECT_LT(listener.told[pass].first, listener.told[pass + 1].first);
    EXPECT_LT(listener.told[pass + 1].first, size);
    EXPECT_EQ(listener.told[pass + 1].second, size);
  }
  EXPECT_EQ(listener.told[4], (told{0, 10000}));
  EXPECT_EQ(listener.told[6], (told{8192, 10000}));
}

plot_points points_at(std::vector<float> northing, std::vector<float> easting) {
  plot_points points;
  points.northing = std::move(northing);
  points.easting = std::move(easting);
  points.record_count = float(points.northing.size());
  return points;
}

// The fitted view: every centre inside the area below the two text rows,
// the zoom as large as that allows (one extent spans the area), the points
// centred on the other.
TEST_F(PlotJob, TheFittedViewShowsEveryPointAsLargeAsItFits) {
  constexpr float left = 8, right = 632, top = 36, bottom = 342;
  struct {
    const char* what;
    plot_points points;
    double ratio;
    float zoom;  // expected
  } cases[] = {
      {"a square job: the height decides", points_at({0.1f, 1000.1f}, {0.1f, 1000.1f}), 0.75,
       306.0f / 750},
      {"a long road east: the width decides", points_at({0.1f, 20, -20}, {0.1f, 5000, 2500}), 0.75,
       624.0f / 4999.9f},
      {"a ratio of 1", points_at({0.1f, 1000.1f}, {0.1f, 1000.1f}), 1, 306.0f / 1000},
      {"a negative ratio turns the picture over", points_at({0.1f, -500}, {0.1f, 100}), -0.75,
       306.0f / 375.075f},
      {"points south and west of the first", points_at({0.1f, -300, -150}, {0.1f, -80, 40}), 0.75,
       306.0f / 225.075f},
      {"one place: the zoom stays 1", points_at({0.1f, 0.1f}, {0.1f, 0.1f}), 0.75, 1},
      {"a line north: the height decides", points_at({0.1f, 100}, {0.1f, 0.1f}), 0.75,
       306.0f / 74.925f},
      {"coordinates far apart", points_at({0.1f, 3e30f}, {0.1f, -3e30f}), 0.75, 306.0f / 2.25e30f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view_parameters asked;
    asked.screen_ratio = c.ratio;
    const view_parameters view = fitted_view(asked, c.points);
    EXPECT_FLOAT_EQ(view.zoom, c.zoom);
    EXPECT_EQ(view.screen_ratio, c.ratio);
    float low_x = 640, high_x = 0, low_y = 350, high_y = 0;
    for (std::size_t i = 0; i < c.points.northing.size(); ++i) {
      screen_point at;
      ASSERT_TRUE(screen_position(view, c.points.northing[i], c.points.easting[i], at));
      low_x = std::min(low_x, at.x), high_x = std::max(high_x, at.x);
      low_y = std::min(low_y, at.y), high_y = std::max(high_y, at.y);
    }
    EXPECT_GE(low_x, left - 0.01f);
    EXPECT_LE(high_x, right + 0.01f);
    EXPECT_GE(low_y, top - 0.01f);
    EXPECT_LE(high_y, bottom + 0.01f);
    EXPECT_NEAR((low_x + high_x) / 2, 320, 0.01);
    EXPECT_NEAR((low_y + high_y) / 2, 189, 0.01);
    EXPECT_FALSE(hides_most(view, c.points));
  }
}

// The first point's view hides most of a job that lies below and left of
// it: fewer than half the centres on the screen.
TEST_F(PlotJob, TheFirstPointsViewHidesMostOfAJobBelowIt) {
  struct {
    const char* what;
    plot_points points;
    bool hides_most;
  } cases[] = {
      {"above and right of the first", points_at({0.1f, 100, 200}, {0.1f, 100, 200}), false},
      {"one of three below", points_at({0.1f, 100, -100}, {0.1f, 100, 100}), false},
      {"two of four below: half shown", points_at({0.1f, 100, -100, -5}, {0.1f, 1, 1, 1}), false},
      {"two of three below", points_at({0.1f, -100, -5}, {0.1f, 100, 100}), true},
      {"two of three west", points_at({0.1f, 10, 10}, {0.1f, -100, -300}), true},
      {"far east", points_at({0.1f, 10, 10}, {0.1f, 700, 900}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(hides_most(view_parameters{}, c.points), c.hides_most);
  }
}

class PictureJob : public PlotJob {
 protected:
  platform::framebuffer picture() {
    fs.add_file("site.pts", three_points);
    platform::framebuffer fb = empty_screen();
    platform::set_background_colour(fb, 7);
    draw("site.pts", fb, true);
    return fb;
  }
  bool temporaries_left() const {
    for (const std::string& name : fs.all_names())
      if (name.front() == '.') return true;
    return false;
  }
};

std::uint32_t big_endian(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

TEST_F(PictureJob, APalettePictureOfTheScreensSize) {
  picture_result r = save_picture(disk, picture(), "site.pts");
  ASSERT_FALSE(r.failure);
  EXPECT_EQ(r.name, "site.png");
  std::string png = fs.contents("site.png").value_or("");
  ASSERT_GT(png.size(), 33u + 8 + 48);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(big_endian(png, 16), 640u);
  EXPECT_EQ(big_endian(png, 20), 350u);
  EXPECT_EQ(png.substr(24, 2), std::string("\x08\x03", 2));  // 8 bits, a palette
  // 16 entries, light grey ground first, then blue.
  EXPECT_EQ(big_endian(png, 33), 48u);
  EXPECT_EQ(png.substr(37, 4), "PLTE");
  EXPECT_EQ(png.substr(41, 6), std::string("\xAA\xAA\xAA\x00\x00\xAA", 6));
  EXPECT_FALSE(temporaries_left());
}

// The nth write, sync, close or rename failing: the old picture stays whole and
// the failure names the picture.
TEST_F(PictureJob, AFailureAtAnyStepKeepsTheOldPicture) {
  const platform::framebuffer fb = picture();
  auto runs = testing::sweep_faults({{"site.png", "an older picture"}}, [&](textio::disk& d) {
    return save_picture(d, fb, "site.pts").failure;
  });
  EXPECT_EQ(runs.size(), 8u);  // the write, sync, close and rename; once and for good
  for (const auto& run : runs) EXPECT_EQ(run.failure->file, "site.png");
}

TEST_F(PictureJob, RefusalsAreSaidAndLeaveTheFiles) {
  fs.add_file("SITE.PNG", three_points);
  picture_result r = save_picture(disk, picture(), "site.png");
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(r.failure->cause, textio::file_cause::same_file);
  EXPECT_EQ(fs.contents("SITE.PNG"), three_points);
  fs.set_read_only_folder("", true);
  r = save_picture(disk, picture(), "site.pts");
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(textio::failure_sentence(*r.failure), "site.png cannot be created: permission denied");
}

// The whole picture without a screen: the viewer's first drawing, fitted
// when that hides most of the points or when asked; a view given is drawn
// as given.
TEST_F(PictureJob, TheWholePictureInTheViewAskedOrFitted) {
  fs.add_file("site.pts", three_points);
  fs.add_file("south.pts", "1,5000,3000,10,A\r\n2,4000,3000,10,B\r\n3,4500,3500,10,C\r\n");
  auto picture_of = [&](std::string_view name, std::optional<view_parameters> view, bool fit) {
    const picture_result r = write_plot_picture(disk, {name, {}, view, fit}, quiet);
    EXPECT_FALSE(r.failure);
    std::string png = fs.contents(r.name).value_or("");
    fs.remove(r.name);
    return png;
  };
  const std::string first_view = picture_of("site.pts", std::nullopt, false);
  EXPECT_TRUE(first_view.starts_with("\x89PNG"));
  EXPECT_NE(picture_of("site.pts", std::nullopt, true), first_view);
  EXPECT_EQ(picture_of("site.pts", view_parameters{}, false),
            picture_of("site.pts", view_parameters{.drawings = 1}, false));
  EXPECT_NE(picture_of("site.pts", view_parameters{}, false), first_view);  // no count line

  const std::string south = picture_of("south.pts", std::nullopt, false);
  EXPECT_EQ(south, picture_of("south.pts", std::nullopt, true));
  EXPECT_NE(south, picture_of("south.pts", view_parameters{}, false));

  fs.add_file("empty.pts", "");
  const picture_result empty = write_plot_picture(disk, {"empty.pts", {}, {}, true}, quiet);
  ASSERT_TRUE(empty.failure);
  EXPECT_EQ(textio::failure_sentence(*empty.failure), "empty.pts is empty");
  EXPECT_FALSE(fs.contents("empty.png"));
}

}  // namespace
}  // namespace quorvel::plot
