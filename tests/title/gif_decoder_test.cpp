// The decoder against giflib: the same palette indices on the 320x200
// screen wherever the image lies, and the palette as the VGA takes it.

#include <gtest/gtest.h>

#include <string>

#include "gif_fixtures.hpp"
#include "title/gif_picture.hpp"

namespace quorvel::title {
namespace {

using namespace testing;

struct drawn_picture {
  gif_result result;
  platform::display display;
};

drawn_picture draw(const bytes& file) {
  drawn_picture d;
  d.result = draw_gif(file, d.display);
  return d;
}

// "" when the screens agree, else the first pixel where they differ.
std::string first_difference(const std::vector<std::uint8_t>& ours,
                             const std::vector<std::uint8_t>& expected) {
  if (ours.size() != expected.size()) return "screen of " + std::to_string(ours.size()) + " pixels";
  for (std::size_t i = 0; i < ours.size(); ++i)
    if (ours[i] != expected[i])
      return "pixel (" + std::to_string(i % 320) + ", " + std::to_string(i / 320) +
             "): " + std::to_string(ours[i]) + " where giflib has " + std::to_string(expected[i]);
  return "";
}

// Our drawing of the file against giflib's decoding of the oracle file
// (the same file, or the same picture without what giflib cannot read).
void expect_as_giflib_decodes(const bytes& file, lzw_status status, const bytes& oracle) {
  auto g = decode_with_giflib(oracle);
  ASSERT_TRUE(g) << "giflib cannot read the test file";
  drawn_picture d = draw(file);
  EXPECT_EQ(d.result.container, container_status::ok);
  EXPECT_EQ(d.result.decoding, status);
  EXPECT_EQ(d.display.mode, platform::display_mode::graphics_320x200);
  EXPECT_EQ(first_difference(d.display.graphics.pixels, expected_screen(*g)), "");
  EXPECT_TRUE(d.display.graphics.palette == expected_palette(*g));
}

void expect_as_giflib_decodes(const bytes& file, lzw_status status) {
  expect_as_giflib_decodes(file, status, file);
}

struct placement {
  const char* what;
  int left, top, width, height;
  bool interlaced;
  int colours;
  lzw_status status;  // finished once the last visible row is done
};

TEST(GifDecoder, MatchesGiflibWhereverTheImageLies) {
  std::vector<placement> cases = {
      {"the whole screen", 0, 0, 320, 200, false, 256, lzw_status::picture_finished},
      {"the whole screen, interlaced", 0, 0, 320, 200, true, 256, lzw_status::picture_finished},
      {"smaller, off the origin", 100, 50, 40, 30, false, 16, lzw_status::end_code},
      {"smaller, interlaced", 33, 21, 57, 43, true, 16, lzw_status::picture_finished},
      {"wider than the screen", 0, 10, 400, 60, false, 64, lzw_status::end_code},
      {"taller than the screen", 0, 0, 100, 260, false, 64, lzw_status::picture_finished},
      {"larger than the screen, interlaced", 10, 20, 400, 260, true, 256,
       lzw_status::picture_finished},
      {"over the bottom right corner", 290, 180, 64, 48, false, 256, lzw_status::picture_finished},
      {"beside the screen", 330, 20, 20, 10, false, 4, lzw_status::end_code},
      {"below the screen", 10, 210, 20, 10, false, 4, lzw_status::picture_finished},
      {"two colours", 5, 5, 31, 17, false, 2, lzw_status::end_code},
  };
  // Interlaced images of few rows, where passes have no rows at all.
  for (int rows = 1; rows <= 9; ++rows)
    cases.push_back(
        {"few interlaced rows", 10, 10, 6, rows, true, 4, lzw_status::picture_finished});

  for (const placement& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.width) + "x" +
                 std::to_string(c.height) + " at " + std::to_string(c.left) + "," +
                 std::to_string(c.top));
    test_picture p = patterned_picture(c.left, c.top, c.width, c.height, c.colours);
    p.interlaced = c.interlaced;
    bytes file = encode_with_giflib(p);
    ASSERT_EQ(std::string(file.begin(), file.begin() + 6), "GIF87a");
    expect_as_giflib_decodes(file, c.status);
  }
}

TEST(GifDecoder, InterlacedRowsArriveInFourPasses) {
  // One pixel a row; each row's pixel holds its place in the file's order.
  test_picture p;
  p.palette = test_palette(256);
  p.width = 1;
  p.height = 200;
  p.interlaced = true;
  std::vector<std::pair<int, int>> codes{{256, 9}};
  for (int k = 0; k < 200; ++k) codes.push_back({k, 9});
  codes.push_back({257, 9});
  bytes file =
      concat({gif_header(p), image_descriptor(p), {8}, sub_blocks(pack_codes(codes)), {';'}});
  drawn_picture d = draw(file);
  std::vector<int> order;
  for (int y = 0; y < 200; y += 8) order.push_back(y);
  for (int y = 4; y < 200; y += 8) order.push_back(y);
  for (int y = 2; y < 200; y += 4) order.push_back(y);
  for (int y = 1; y < 200; y += 2) order.push_back(y);
  ASSERT_EQ(order.size(), 200u);
  for (std::size_t k = 0; k < order.size(); ++k)
    EXPECT_EQ(d.display.graphics.pixels[static_cast<std::size_t>(order[k]) * 320], k)
        << "row " << order[k];
}

TEST(GifDecoder, ExtensionsBeforeTheImageAreSkipped) {
  test_picture p = patterned_picture(12, 8, 90, 70, 32);
  bytes plain = encode_with_giflib(p);
  auto at = static_cast<long>(image_start(plain));
  bytes blocks = concat({
      extension(0xFE, {"made for the title tests"}),
      extension(0xFF, {"QUORVEL1.0", std::string(255, 'x'), "tail"}),
      extension(0x42, {}),  // an unknown label with no data, which giflib refuses
      extension(0xF9, {std::string(4, '\0')}),
  });
  bytes file(plain.begin(), plain.begin() + at);
  file.insert(file.end(), blocks.begin(), blocks.end());
  file.insert(file.end(), plain.begin() + at, plain.end());
  expect_as_giflib_decodes(file, lzw_status::end_code, plain);
}

TEST(GifDecoder, TableFullWithoutClearCodeGoesOnWithTwelveBitCodes) {
  // The noisy half of the picture adds a string with nearly every code, so
  // the table reaches 4096 entries long before the end.
  test_picture p = patterned_picture(0, 0, 320, 200, 256, 7);
  bytes data = lzw_without_clear(p.pixels, 8);
  bytes file = concat({gif_header(p), image_descriptor(p), {8}, sub_blocks(data), {';'}});
  expect_as_giflib_decodes(file, lzw_status::picture_finished);
  drawn_picture d = draw(file);
  EXPECT_EQ(first_difference(d.display.graphics.pixels, p.pixels), "");
}

TEST(GifDecoder, PaletteTakesTheHighSixBitsOfEachByte) {
  struct entry {
    rgb file;
    platform::rgb6 vga;
  };
  const entry cases[] = {
      {{255, 4, 3}, {63, 1, 0}},
      {{0, 128, 252}, {0, 32, 63}},
      {{7, 8, 251}, {1, 2, 62}},
      {{64, 65, 66}, {16, 16, 16}},
  };
  test_picture p = patterned_picture(0, 0, 8, 8, 4);
  for (std::size_t i = 0; i < 4; ++i) p.palette[i] = cases[i].file;
  drawn_picture d = draw(encode_with_giflib(p));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(d.display.graphics.palette[i], cases[i].vga) << i;
  // Entries beyond the file's table keep the mode's palette.
  platform::display fresh;
  platform::set_mode(fresh, platform::display_mode::graphics_320x200);
  EXPECT_EQ(d.display.graphics.palette[4], fresh.graphics.palette[4]);
  EXPECT_EQ(d.display.graphics.palette[255], fresh.graphics.palette[255]);
}

TEST(GifDecoder, WithoutGlobalTableThePaletteStays) {
  test_picture p;
  p.background = 9;
  p.left = 2;
  p.width = 3;
  p.height = 1;
  // Codes of 3 bits (minimum code size 2): clear, 1, 2, end.
  bytes data = pack_codes({{4, 3}, {1, 3}, {2, 3}, {2, 3}, {5, 3}});
  bytes file = concat({gif_header(p), image_descriptor(p), {2}, sub_blocks(data), {';'}});
  drawn_picture d = draw(file);
  EXPECT_EQ(d.result.decoding, lzw_status::end_code);
  platform::display fresh;
  platform::set_mode(fresh, platform::display_mode::graphics_320x200);
  EXPECT_TRUE(d.display.graphics.palette == fresh.graphics.palette);
  const auto& px = d.display.graphics.pixels;
  EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3], px[4], px[5]}),
            (std::vector<int>{9, 9, 1, 2, 2, 9}));
  EXPECT_EQ(px[320 * 199 + 319], 9);
}

}  // namespace
}  // namespace quorvel::title
