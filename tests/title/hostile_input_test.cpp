// Files that are cut short, damaged or made to mislead: the decoder must
// stop, keep what it drew and never read or write out of bounds (the
// sanitizer build runs these too).

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "gif_fixtures.hpp"
#include "title/gif_picture.hpp"

namespace quorvel::title {
namespace {

using namespace testing;

// The comment extension goes between the colour table and the image, so cuts and damage also
// strike the code that skips extensions.
bytes damaged_base(bool interlaced) {
  test_picture p = patterned_picture(7, 5, 60, 40, 16, 11);
  p.interlaced = interlaced;
  bytes plain = encode_with_giflib(p);
  auto at = static_cast<long>(image_start(plain));
  return concat({bytes(plain.begin(), plain.begin() + at), extension(0xFE, {"a note", "more"}),
                 bytes(plain.begin() + at, plain.end())});
}

TEST(HostileInput, EveryTruncationKeepsAPrefixOfThePicture) {
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced ? "interlaced" : "sequential");
    bytes file = damaged_base(interlaced);
    platform::display whole;
    // The last pass of an interlaced image completes it before the end code.
    ASSERT_EQ(draw_gif(file, whole).decoding,
              interlaced ? lzw_status::picture_finished : lzw_status::end_code);
    // The image starts at (7, 5), so pixel 0 lies outside it and shows the background.
    const std::uint8_t background = whole.graphics.pixels[0];
    for (std::size_t length = 0; length < file.size(); ++length) {
      platform::display d;
      gif_result r = draw_gif(bytes(file.begin(), file.begin() + static_cast<long>(length)), d);
      // A cut too early to draw anything must leave the fresh display in text mode, so the mode
      // may change only when a picture is drawn.
      if (!r.drawn()) {
        EXPECT_EQ(d.mode, platform::display_mode::text) << length;
        continue;
      }
      ASSERT_EQ(d.graphics.pixels.size(), 64000u) << length;
      // Every pixel is the whole picture's or still the background.
      std::size_t wrong = 0;
      // Differences are counted first, so a bad cut gives one message instead of up to 64000.
      for (std::size_t i = 0; i < 64000; ++i)
        wrong +=
            d.graphics.pixels[i] != whole.graphics.pixels[i] && d.graphics.pixels[i] != background;
      EXPECT_EQ(wrong, 0u) << "cut at " << length;
    }
  }
}

// Applies 1 to 6 random edits to a valid file, 3000 times, alternating the sequential and
// interlaced bases. The seed is fixed, so a failing round number can be reproduced. A round passes
// when the display is either a full screen or untouched text mode.
TEST(HostileInput, RandomDamageNeverBreaksTheDecoder) {
  std::mt19937 random(20240607);
  const bytes bases[] = {damaged_base(false), damaged_base(true)};
  // Without this count the test would also pass if the decoder refused each file.
  int drawn = 0;
  for (int round = 0; round < 3000; ++round) {
    bytes file = bases[round % 2];
    int changes = 1 + static_cast<int>(random() % 6);
    // Erasing can shrink the file, and an empty one would make the modulo below divide by zero.
    for (int k = 0; k < changes && !file.empty(); ++k) {
      std::size_t at = random() % file.size();
      // Half of the edits overwrite a byte in place. The others insert or erase one, which shifts
      // what follows, so sub-block lengths are then read from the wrong bytes.
      switch (random() % 4) {
        case 0:
        case 1: file[at] = static_cast<std::uint8_t>(random()); break;
        case 2:
          file.insert(file.begin() + static_cast<long>(at), static_cast<std::uint8_t>(random()));
          break;
        case 3: file.erase(file.begin() + static_cast<long>(at)); break;
      }
    }
    platform::display d;
    gif_result r = draw_gif(file, d);
    if (r.drawn()) {
      ++drawn;
      ASSERT_EQ(d.graphics.pixels.size(), 64000u) << "round " << round;
    } else {
      ASSERT_EQ(d.mode, platform::display_mode::text) << "round " << round;
    }
  }
  // Most damage falls in the picture data, which is drawn as far as it goes.
  EXPECT_GT(drawn, 1500);
}

struct misleading {
  const char* what;
  int left, top, width, height;
  bool interlaced;
  std::uint8_t minimum_code_size;
};

// The header and descriptor are complete here, so each file must count as drawn, even with an
// image of no size or an odd code size. Only the geometry and the random codes are strange.
TEST(HostileInput, MisleadingDescriptorsAndRandomDataFinish) {
  const misleading cases[] = {
      {"the largest image, far off the screen", 65535, 65535, 65535, 65535, false, 8},
      {"the largest image at the origin", 0, 0, 65535, 65535, true, 8},
      {"an image of no width", 5, 5, 0, 10, false, 8},
      {"an image of no height", 5, 5, 10, 0, true, 8},
      {"an image of nothing", 0, 0, 0, 0, false, 2},
      {"1-bit codes", 0, 0, 320, 200, false, 0},
      {"12-bit codes", 0, 0, 320, 200, false, 11},
  };
  // One generator runs through all cases and trials, so adding or reordering a case changes the
  // data of those after it.
  std::mt19937 random(7);
  for (const misleading& c : cases) {
    SCOPED_TRACE(c.what);
    test_picture p;
    p.palette = test_palette(256);
    p.background = 4;
    p.left = c.left;
    p.top = c.top;
    p.width = c.width;
    p.height = c.height;
    p.interlaced = c.interlaced;
    for (int trial = 0; trial < 20; ++trial) {
      bytes data(20000);
      for (auto& b : data) b = static_cast<std::uint8_t>(random());
      // The random bytes are cut into well-formed sub-blocks, 78 of 255 bytes and one of 110, so
      // they reach the decoder as codes. No trailer follows.
      bytes file =
          concat({gif_header(p), image_descriptor(p), {c.minimum_code_size}, sub_blocks(data)});
      platform::display d;
      gif_result r = draw_gif(file, d);
      ASSERT_TRUE(r.drawn());
      ASSERT_EQ(d.graphics.pixels.size(), 64000u);
      // An image that starts beyond the right edge cannot touch the screen, so the first pixel
      // must still hold background 4.
      if (c.left >= 320) {
        EXPECT_EQ(d.graphics.pixels[0], 4);
      }
    }
  }
}

}  // namespace
}  // namespace quorvel::title
