#pragma once
// Test pictures for the title decoder: GIF files written by giflib or byte
// by byte here, giflib's own decoding of them, and the 320x200 screen that
// decoding implies.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.hpp"

namespace quorvel::title::testing {

using bytes = std::vector<std::uint8_t>;

struct rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// One image on a screen with a global colour table.
struct test_picture {
  int background = 0;
  std::vector<rgb> palette;  // 2, 4, ... 256 entries
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  std::vector<std::uint8_t> pixels;  // width x height indices, rows from the top
};

// A picture of varied indices below `colours`, with runs and noise from a
// fixed seed, so that the LZW table both repeats strings and fills up.
test_picture patterned_picture(int left, int top, int width, int height, int colours,
                               std::uint32_t seed = 1);
std::vector<rgb> test_palette(int colours);

// giflib's GIF87a encoding (it writes GIF87a when there are no extensions).
bytes encode_with_giflib(const test_picture&);

// What giflib makes of a file: its first image, rows de-interlaced.
struct giflib_image {
  int background = 0;
  std::vector<rgb> palette;
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> raster;
};
std::optional<giflib_image> decode_with_giflib(const bytes&);

// The 320x200 screen of indices that giflib's decoding stands for: the
// background everywhere, the image at its place, clipped.
std::vector<std::uint8_t> expected_screen(const giflib_image&);
// The palette after loading the image's table into the 320x200 mode's.
std::array<platform::rgb6, 256> expected_palette(const giflib_image&);

// Byte-level pieces for pictures giflib cannot write.
bytes gif_header(const test_picture&,
                 std::uint8_t screen_flags_extra = 0);  // through the colour table
bytes image_descriptor(const test_picture&, std::uint8_t flags_extra = 0);  // from ","
bytes sub_blocks(const bytes& data, std::size_t block_length = 255);        // with the empty one
bytes extension(std::uint8_t label, const std::vector<std::string>& blocks);
bytes concat(std::initializer_list<bytes> parts);
// Codes packed least significant bit first, each with its own width.
bytes pack_codes(const std::vector<std::pair<int, int>>& code_and_width);
// LZW that never sends a clear code after the first: once the table holds
// 4096 entries it goes on with 12-bit codes and no new strings.
bytes lzw_without_clear(const std::vector<std::uint8_t>& pixels, int minimum_code_size);

// The byte offset of the image separator "," in a file from giflib.
std::size_t image_start(const bytes&);

}  // namespace quorvel::title::testing
