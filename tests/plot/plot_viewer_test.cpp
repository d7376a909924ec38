// The screen plot through the headless backend, checked on the
// framebuffer's pixels and the text screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/picture_job.hpp"
#include "plot/plot_viewer.hpp"
#include "shell/main_menu.hpp"
#include "support/headless_program.hpp"

namespace quorvel::plot {
namespace {

using namespace quorvel::testing;

constexpr std::uint8_t ground = 0, blue = 1, dark_grey = 8;

// The first record is the origin and sits at (10.1, 349.925): pixel (10, 350),
// just below the screen. The others, relative to it, with the pan of 10 and
// the ratio of 0.75: (100, 0) is at (10, 275), (100, 200) at (210, 275).
constexpr std::string_view three_points =
    "1,5000,3000,10,A\r\n"
    "2,5100,3000,10,B\r\n"
    "3,5100,3200,10,C\r\n";

class PlotViewer : public in_temp_dir {
 protected:
  // Runs "v" from the main menu on the keys until they run out, in a fresh
  // program unless asked to go on with the same one; the step it ended
  // with, nothing when the keys ran out.
  std::optional<dialog::next_step> run(std::string_view keys, bool fresh = true) {
    if (fresh) {
      program = std::make_unique<headless_program>();
      program->state.plot.lines_on = lines_at_start;
    }
    shell::enter_main_menu(p().state);
    p().type(keys);
    try {
      return plot_viewer(p().state, p().state.plot);
    } catch (const platform::keys_exhausted&) {
      return std::nullopt;
    }
  }
  headless_program& p() const { return *program; }
  std::uint8_t pixel(int x, int y) const {
    const platform::framebuffer& fb = p().state.machine.screen.graphics;
    if (x < 0 || y < 0 || x >= fb.width || y >= fb.height) return 0xFF;
    return fb.pixels[static_cast<std::size_t>(y * fb.width + x)];
  }
  // Some pixel within one of (x, y) has the colour: where a rasterised line
  // passes.
  bool near(int x, int y, std::uint8_t colour) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (pixel(x + dx, y + dy) == colour) return true;
    return false;
  }
  // The pixels of a circle of radius 3 on this screen: 3 across, 2 up.
  bool circle_at(int x, int y) const {
    return pixel(x - 3, y) == blue && pixel(x + 3, y) == blue && pixel(x, y - 2) == blue &&
           pixel(x, y + 2) == blue && pixel(x + 2, y - 1) == blue && pixel(x, y) == ground;
  }
  std::unique_ptr<headless_program> program = std::make_unique<headless_program>();
  bool lines_at_start = false;
};

TEST_F(PlotViewer, OneRecordIsACircleAtTheLowerLeftCorner) {
  write_file("one.pts", "7,5000,3000,12,IRON\r\n");
  EXPECT_FALSE(run("one.pts{Enter}"));
  const platform::display& d = p().state.machine.screen;
  ASSERT_EQ(d.mode, platform::display_mode::graphics_640x350);
  // Centre (10, 350): only the upper half of the circle is on the screen.
  EXPECT_EQ(pixel(10, 348), blue);
  EXPECT_EQ(pixel(12, 349), blue);
  EXPECT_EQ(pixel(8, 349), blue);
  EXPECT_EQ(pixel(10, 349), ground);
  EXPECT_EQ(pixel(11, 347), ground);
  // Light grey ground: palette entry 0 re-mapped to colour 7.
  EXPECT_EQ(d.graphics.palette[0], (platform::rgb6{42, 42, 42}));
  EXPECT_EQ(p().row(1),
            "Pan [L]t-Rt  Pan [U]p-Dn  [Z]oom  [D]raw Lines  [A]dj Ratio          [M]ain Menu");
  EXPECT_EQ(p().at(1, 1).fg, 4);
  EXPECT_EQ(p().row(2), " one.pts contains 1 points.");
  EXPECT_EQ(p().at(2, 2).fg, 5);
  EXPECT_EQ(p().row(3), "");
}

TEST_F(PlotViewer, LinesJoinTheRecordsInFileOrder) {
  write_file("three.pts", three_points);
  ASSERT_FALSE(p().state.plot.lines_on);
  EXPECT_FALSE(run("three.pts{Enter}"));
  EXPECT_TRUE(circle_at(10, 275));
  EXPECT_TRUE(circle_at(210, 275));
  EXPECT_EQ(pixel(10, 312), ground);
  EXPECT_EQ(pixel(110, 275), ground);

  EXPECT_FALSE(run("three.pts{Enter}d"));
  EXPECT_TRUE(p().state.plot.lines_on);
  EXPECT_EQ(pixel(10, 312), dark_grey);   // the second record to the first
  EXPECT_EQ(pixel(110, 275), dark_grey);  // the third to the second
  EXPECT_EQ(pixel(10, 277), dark_grey);   // lines are drawn over the circles
  // The second drawing does not count the points again.
  EXPECT_EQ(p().row(2), "");
}

// With ratio 1 a northing of 350 from the origin is y 0, the top edge.
TEST_F(PlotViewer, NoLineFromASecondPointAtOrAboveTheTopEdge) {
  struct {
    const char* second_northing;
    bool joined_to_third;
  } cases[] = {{"5350", false}, {"5400", false}, {"5349", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second_northing);
    write_file("edge.pts", std::string("1,5000,3000,0,A\r\n2,") + c.second_northing +
                               ",3000,0,B\r\n3,5100,3200,0,C\r\n");
    lines_at_start = true;
    EXPECT_FALSE(run("edge.pts{Enter}a1{Enter}"));
    // The line from (210, 250) towards (10, 0 or 1) passes (110, 125).
    EXPECT_EQ(near(110, 125, dark_grey), c.joined_to_third);
    EXPECT_EQ(pixel(10, 200), dark_grey);  // the pair's own line is always drawn
  }
}

TEST_F(PlotViewer, ZoomStepsAndTypedValues) {
  write_file("three.pts", three_points);
  // 0.3 in single precision is a little above 0.3: one step down is not
  // exactly 0.05, and only an exact 0 would become 1.
  struct {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"9", "Exist zoom factor is  .75"},
      {"99", "Exist zoom factor is  .5"},
      {"999", "Exist zoom factor is  .25"},
      {"9999", "Exist zoom factor is  1"},
      {"7", "Exist zoom factor is  1.25"},
      {"z.3{Enter}9", "Exist zoom factor is  5.000001E-02"},
      {"z.3{Enter}99", "Exist zoom factor is -.2"},
      {"Z.3{Enter}99", "Exist zoom factor is -.2"},
      {"z0{Enter}", "Exist zoom factor is  0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_FALSE(run(std::string("three.pts{Enter}") + c.keys + "z"));
    EXPECT_EQ(p().row(2), c.shown);
    EXPECT_EQ(p().row(3), "Enter zoom factor (#.##):");
  }
}

TEST_F(PlotViewer, PanKeysAndTypedPanMoveThePicture) {
  write_file("three.pts", three_points);
  struct {
    const char* keys;
    int x, y;  // where a record's circle is: the third, unless said
  } cases[] = {
      {"", 210, 275},
      {"4", 110, 275},
      {"6", 310, 275},
      {"8", 210, 215},
      {"2", 210, 335},
      {"l110{Enter}", 310, 275},
      {"u-40{Enter}", 210, 305},
      {"A.5{Enter}", 210, 300},
      {"7", 262, 256},
      {"A.5{Enter}", 10, 300},  // the second record, scaled as much as the third
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_FALSE(run(std::string("three.pts{Enter}") + c.keys));
    EXPECT_TRUE(circle_at(c.x, c.y));
  }
}

TEST_F(PlotViewer, ArrowsAndPageKeysActAsTheDigitsBesideThemOnTheKeypad) {
  write_file("three.pts", three_points);
  const std::pair<const char*, const char*> cases[] = {
      {"{Left}", "4"}, {"{Right}", "6"}, {"{Up}", "8"},        {"{Down}", "2"},
      {"{PgUp}", "7"}, {"{PgDn}", "9"},  {"{Up}{PgDn}", "89"},
  };
  for (const auto& [named, digits] : cases) {
    SCOPED_TRACE(named);
    EXPECT_FALSE(run(std::string("three.pts{Enter}") + digits));
    const std::vector<std::uint8_t> by_digits = p().state.machine.screen.graphics.pixels;
    EXPECT_FALSE(run(std::string("three.pts{Enter}") + named));
    EXPECT_EQ(p().state.machine.screen.graphics.pixels, by_digits);
    EXPECT_EQ(p().row(2), "");  // drawn anew
  }
}

TEST_F(PlotViewer, PromptsShowTheValuesInForce) {
  write_file("three.pts", three_points);
  EXPECT_FALSE(run("three.pts{Enter}l"));
  EXPECT_EQ(p().row(3), "Exist right/left pan value is  10");
  EXPECT_EQ(p().at(3, 1).fg, 6);
  EXPECT_EQ(p().row(4), "Enter new value (more = right, less = left):");
  EXPECT_EQ(p().at(4, 1).fg, 5);
  EXPECT_FALSE(run("three.pts{Enter}lx{Enter}"));  // not a number: asked again
  EXPECT_EQ(p().row(6), "Redo from start");
  EXPECT_EQ(p().row(7), "Enter new value (more = right, less = left):");
  EXPECT_FALSE(run("three.pts{Enter}l-5{Enter}u"));
  EXPECT_EQ(p().row(2), "Exist up/down pan value is  0");
  EXPECT_EQ(p().row(3), "Enter new value (more than exist = up, less = down:");
  EXPECT_FALSE(run("three.pts{Enter}a"));
  EXPECT_EQ(p().row(3), "Exist screen ratio factor is  .75");
  EXPECT_EQ(p().row(4), "Enter new factor:");
}

TEST_F(PlotViewer, UnlistedKeysDrawNothingNew) {
  write_file("three.pts", three_points);
  EXPECT_FALSE(run("three.pts{Enter}x{Home}{Ins}{F1}{Enter}{Esc}5+"));
  EXPECT_EQ(p().row(2), " three.pts contains 3 points.");  // still the first drawing
  EXPECT_TRUE(circle_at(210, 275));
  EXPECT_EQ(run("three.pts{Enter}xM"), dialog::next_step::main_menu);
}

TEST_F(PlotViewer, TheLineSwitchOutlivesTheViewer) {
  write_file("three.pts", three_points);
  EXPECT_EQ(run("three.pts{Enter}dm"), dialog::next_step::main_menu);
  EXPECT_TRUE(p().state.plot.lines_on);
  EXPECT_FALSE(run("three.pts{Enter}", false));
  EXPECT_EQ(pixel(110, 275), dark_grey);
  EXPECT_EQ(p().row(2), " three.pts contains 3 points.");  // a new visit counts again
}

TEST_F(PlotViewer, AMissingOrEmptyFileIsAskedForAgain) {
  write_file("empty.pts", "");
  write_file("three.pts", three_points);
  EXPECT_EQ(run("nothing.pts{Enter}empty.pts{Enter}{Enter}"), dialog::next_step::main_menu);
  EXPECT_EQ(p().state.machine.screen.mode, platform::display_mode::graphics_640x350);
  // Each name is tried on a freshly cleared screen.
  EXPECT_EQ(p().row(1), "empty.pts is empty.");
  EXPECT_EQ(p().row(2), "Enter .pts file for screen plot,");
  EXPECT_EQ(p().row(3), "(include the extension):");
  EXPECT_EQ(p().at(1, 1).fg, 8);
  EXPECT_FALSE(run("nothing.pts{Enter}"));
  EXPECT_EQ(p().row(1), "nothing.pts doesn't exist.");
  // A good name after a bad one starts the viewer afresh.
  EXPECT_FALSE(run("nothing.pts{Enter}three.pts{Enter}"));
  EXPECT_EQ(p().row(2), " three.pts contains 3 points.");
}

TEST_F(PlotViewer, AskedFromTheMenuAndLeftEmpty) {
  EXPECT_EQ(run("{Enter}"), dialog::next_step::main_menu);
  EXPECT_EQ(p().row(3), "Enter .pts file for screen plot,");
  EXPECT_EQ(p().at(3, 1).fg, 0);
  EXPECT_EQ(p().at(3, 1).bg, 3);
  EXPECT_EQ(p().row(4), "(include the extension):");
}

TEST_F(PlotViewer, AFileNamedAfterAConversionIsShownWithoutAsking) {
  write_file("new.pts", three_points);
  shell::enter_main_menu(p().state);
  p().state.current_pts_name = "new.pts";
  p().type("m");
  EXPECT_EQ(plot_file(p().state, p().state.plot), dialog::next_step::main_menu);
  EXPECT_TRUE(circle_at(210, 275));
}

// Records that fail to read are left out; huge values never crash.
TEST_F(PlotViewer, BadRecordsAreSkipped) {
  write_file("bad.pts",
             "1,5000,3000,0,A\r\n"
             "5,5100,3200,0,C\r\n"
             "2,1E39,3000,0,OVERFLOW\r\n"
             "3,3E38,-3E38,0,HUGE\r\n"
             "4,NaN,inf,0,TEXT\r\n"
             "6,5100");
  EXPECT_FALSE(run("bad.pts{Enter}"));
  EXPECT_EQ(p().row(2), " bad.pts contains 6 points.");
  EXPECT_TRUE(circle_at(210, 275));
  EXPECT_FALSE(run("bad.pts{Enter}z1E30{Enter}l3E38{Enter}d7"));
}

TEST(PictureFileName, ThePartAfterTheLastDotBecomesPng) {
  struct {
    const char* pts;
    const char* png;
  } cases[] = {{"site.pts", "site.png"}, {"a.b.pts", "a.b.png"},           {"site", "site.png"},
               {"SITE.PTS", "SITE.png"}, {"../jobs/site.pts", "site.png"}, {"x.", "x.png"}};
  for (const auto& c : cases) EXPECT_EQ(picture_file_name(c.pts), c.png) << c.pts;
}

// Pillow, an independent decoder, reads the saved picture back.
TEST_F(PlotViewer, TheSavedPictureHasTheScreensPixels) {
  write_file("three.pts", three_points);
  write_file("three.png", "an older picture");
  lines_at_start = true;
  EXPECT_FALSE(run("three.pts{Enter}p"));
  EXPECT_EQ(p().row(3), "Picture saved as three.png");
  if (!file_exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3 with Pillow";
  ASSERT_EQ(
      std::system("/usr/bin/python3 -c \"from PIL import Image; im = Image.open('three.png'); "
                  "open('indices', 'wb').write(im.tobytes()); "
                  "open('rgb', 'wb').write(im.convert('RGB').tobytes())\""),
      0);
  const platform::framebuffer& fb = p().state.machine.screen.graphics;
  std::string indices = read_file("indices");
  ASSERT_EQ(indices.size(), fb.pixels.size());
  // The same pixels, but for text row 3, where the screen has said since
  // that the picture is saved.
  std::size_t differing = 0, row_3_begin = 2 * 14 * 640, row_3_end = 3 * 14 * 640;
  for (std::size_t i = 0; i < indices.size(); ++i)
    if ((i < row_3_begin || i >= row_3_end) &&
        fb.pixels[i] != static_cast<std::uint8_t>(indices[i]))
      ++differing;
  EXPECT_EQ(differing, 0u);
  // The key line is in the picture, in red on the light grey ground.
  std::string rgb = read_file("rgb");
  auto colour_at = [&](int x, int y) {
    std::size_t i = static_cast<std::size_t>(3 * (y * 640 + x));
    return std::string(rgb, i, 3);
  };
  EXPECT_EQ(colour_at(0, 0), std::string("\xAA\xAA\xAA"));
  EXPECT_EQ(colour_at(10, 312), std::string("\x55\x55\x55"));
  EXPECT_EQ(colour_at(210, 273), std::string("\x00\x00\xAA", 3));
  bool red_text = false;
  for (int x = 0; x < 640 && !red_text; ++x)
    for (int y = 0; y < 14; ++y) red_text |= colour_at(x, y) == std::string("\xAA\x00\x00", 3);
  EXPECT_TRUE(red_text);
}

TEST_F(PlotViewer, ThePictureNeverReplacesThePointFile) {
  write_file("site.png", three_points);
  EXPECT_FALSE(run("site.png{Enter}p"));
  EXPECT_EQ(p().row(3), "Picture not saved: site.png is the point file");
  EXPECT_EQ(read_file("site.png"), three_points);
}

}  // namespace
}  // namespace quorvel::plot
