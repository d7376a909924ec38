// Hand-packed code streams: what each kind of code does, and how decoding
// stops when the data does not go on as it should.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gif_fixtures.hpp"
#include "title/gif_picture.hpp"
#include "title/lzw_codec.hpp"
#include "title/pixel_writer.hpp"

namespace quorvel::title {
namespace {

using namespace testing;

// Minimum code size 2: codes 0 to 3 are pixels, 4 clears, 5 ends, strings
// from 6; 3-bit codes until the table reaches 8 entries.
constexpr int clear = 4, end = 5;

bytes picture_file(int width, int minimum_code_size, const bytes& image_data) {
  test_picture p;
  p.palette = test_palette(4);
  p.background = 3;
  p.width = width;
  p.height = 1;
  return concat({gif_header(p),
                 image_descriptor(p),
                 {static_cast<std::uint8_t>(minimum_code_size)},
                 image_data});
}

bytes in_sub_blocks(const std::vector<std::pair<int, int>>& codes) {
  return concat({sub_blocks(pack_codes(codes)), {';'}});
}

struct code_case {
  const char* what;
  int width;
  int minimum_code_size;
  bytes image_data;
  lzw_status status;
  std::vector<int> row;  // the first pixels of row 0; 3 is the background
};

// Where the data stops early, the spare bits of the last byte still read as
// codes: three codes of 3 bits leave 7 zero bits, two more pixels 0.

TEST(LzwCodes, EachStreamDrawsAndStopsAsItShould) {
  const code_case cases[] = {
      {"the end code ends the picture",
       4,
       2,
       in_sub_blocks({{clear, 3}, {1, 3}, {2, 3}, {end, 3}, {1, 3}}),
       lzw_status::end_code,
       {1, 2, 3, 3, 3}},
      {"a stream may start without a clear code",
       4,
       2,
       in_sub_blocks({{1, 3}, {2, 3}, {end, 3}}),
       lzw_status::end_code,
       {1, 2, 3, 3}},
      {"a string code repeats its string",
       5,
       2,
       in_sub_blocks({{clear, 3}, {1, 3}, {2, 3}, {6, 3}, {end, 4}}),
       lzw_status::end_code,
       {1, 2, 1, 2, 3}},
      {"the next free code is the last string and its first pixel",
       4,
       2,
       in_sub_blocks({{clear, 3}, {1, 3}, {2, 3}, {7, 3}, {end, 4}}),
       lzw_status::end_code,
       {1, 2, 2, 2}},
      {"a clear code starts the table and the code width again",
       8,
       2,
       in_sub_blocks(
           {{clear, 3}, {1, 3}, {2, 3}, {6, 3}, {clear, 4}, {2, 3}, {1, 3}, {6, 3}, {end, 4}}),
       lzw_status::end_code,
       {1, 2, 1, 2, 2, 1, 2, 1}},
      {"a code beyond the next free code stops quietly",
       4,
       2,
       in_sub_blocks({{clear, 3}, {1, 3}, {7, 3}, {1, 3}, {end, 3}}),
       lzw_status::bad_code,
       {1, 3, 3, 3}},
      {"a string code right after a clear code has no string to extend",
       4,
       2,
       in_sub_blocks({{clear, 3}, {6, 3}, {1, 3}, {end, 3}}),
       lzw_status::bad_code,
       {3, 3, 3, 3}},
      {"an empty sub-block ends the data",
       4,
       2,
       concat({{2},
               pack_codes({{clear, 3}, {1, 3}, {2, 3}}),
               {0, 1},
               pack_codes({{2, 3}, {end, 3}}),
               {0, ';'}}),
       lzw_status::out_of_data,
       {1, 2, 0, 0}},
      {"the file ends inside a sub-block",
       4,
       2,
       concat({{10}, pack_codes({{clear, 3}, {1, 3}, {2, 3}})}),
       lzw_status::out_of_data,
       {1, 2, 0, 0}},
      {"the file ends after the length byte", 4, 2, {7}, lzw_status::out_of_data, {3, 3, 3, 3}},
      {"the codes end without an end code",
       4,
       2,
       in_sub_blocks({{clear, 3}, {2, 3}, {1, 3}}),
       lzw_status::out_of_data,
       {2, 1, 0, 0}},
      {"no image data at all", 4, 2, {}, lzw_status::out_of_data, {3, 3, 3, 3}},
      {"minimum code size 0: one pixel value and 1-bit codes",
       3,
       0,
       in_sub_blocks({{1, 1}, {0, 1}, {0, 1}, {2, 2}}),
       lzw_status::end_code,
       {0, 0, 3}},
      {"minimum code size 11: 12-bit codes from the start",
       3,
       11,
       in_sub_blocks({{2048, 12}, {2047, 12}, {2, 12}, {2049, 12}}),
       lzw_status::end_code,
       {255, 2, 3}},
      {"minimum code size 12 leaves no room for strings",
       3,
       12,
       in_sub_blocks({{4096, 13}, {1, 13}, {4097, 13}}),
       lzw_status::bad_code_size,
       {3, 3, 3}},
      {"minimum code size 255",
       3,
       255,
       in_sub_blocks({{1, 8}}),
       lzw_status::bad_code_size,
       {3, 3, 3}},
  };
  for (const code_case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::display d;
    gif_result r = draw_gif(picture_file(c.width, c.minimum_code_size, c.image_data), d);
    ASSERT_EQ(r.container, container_status::ok);
    EXPECT_EQ(r.decoding, c.status);
    std::vector<int> row(d.graphics.pixels.begin(),
                         d.graphics.pixels.begin() + static_cast<long>(c.row.size()));
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(d.graphics.pixels[320 * 1], 3) << "nothing below the image row";
  }
}

TEST(LzwCodes, DecodingStopsAfterTheCodeThatPassesRow199) {
  // One column from row 198: the second code ends row 199. What follows,
  // a code beyond the table, is never read.
  test_picture p;
  p.palette = test_palette(4);
  p.background = 3;
  p.top = 198;
  p.width = 1;
  p.height = 5;
  bytes file = concat({gif_header(p),
                       image_descriptor(p),
                       {2},
                       in_sub_blocks({{clear, 3}, {1, 3}, {2, 3}, {7, 3}})});
  platform::display d;
  gif_result r = draw_gif(file, d);
  EXPECT_EQ(r.decoding, lzw_status::picture_finished);
  EXPECT_EQ(d.graphics.pixels[320 * 198], 1);
  EXPECT_EQ(d.graphics.pixels[320 * 199], 2);
}

TEST(LzwCodes, TheLongestStringsFillTheTableAndFitTheStack) {
  // A run of one value: each code names the last string and one pixel more,
  // up to code 4095, a string of 4091 pixels; then the full table is used
  // as it stands. The image is wide and tall enough to take them all.
  std::vector<std::pair<int, int>> codes{{4, 3}, {1, 3}};
  long expected_pixels = 1;
  int width = 3, next_free = 6;
  for (int code = 6; code <= 4095; ++code) {
    codes.push_back({code, width});
    expected_pixels += code - 4;
    if (++next_free > (1 << width) - 1 && width < 12) ++width;
  }
  for (int again = 0; again < 2; ++again) {
    codes.push_back({4095, 12});
    expected_pixels += 4091;
  }
  codes.push_back({5, 12});
  bytes data = sub_blocks(pack_codes(codes));

  platform::display d;
  platform::set_mode(d, platform::display_mode::graphics_320x200);
  pixel_writer out = start_pixel_writer(d.graphics, 0, 0, 65535, 65535, false);
  byte_cursor in{data};
  EXPECT_EQ(decode_lzw(in, 2, out), lzw_status::end_code);
  EXPECT_EQ(long{out.y} * 65535 + out.x, expected_pixels);
  // The rows filled so far show ones across the screen.
  ASSERT_GT(out.y, 100);
  EXPECT_TRUE(std::all_of(d.graphics.pixels.begin(), d.graphics.pixels.begin() + 320 * out.y,
                          [](std::uint8_t v) { return v == 1; }));
}

}  // namespace
}  // namespace quorvel::title
