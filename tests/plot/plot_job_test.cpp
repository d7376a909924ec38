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

}  // namespace
}  // namespace quorvel::plot
