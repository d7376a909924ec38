/*
 * Builds GIF files for the title tests and works out what a 320x200 screen should show for them. A
 * picture goes either through giflib's encoder or through hand-made pieces: header, descriptor, a
 * code size byte from the caller, then packed codes cut into sub-blocks, in that order. The
 * finished bytes can be decoded by giflib and turned into an expected screen and palette. The
 * functions share no state; giflib reaches the byte vectors through two callbacks and its UserData
 * pointer.
 */
#include "gif_fixtures.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <stdexcept>

namespace quorvel::title::testing {

namespace {

struct memory_reader {
  const bytes* data;
  std::size_t position = 0;
};

int write_to_vector(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// Near the end of the data this returns fewer bytes than asked for, and 0 once nothing is left,
// which giflib treats as a failed read. The position never passes the size, so the subtraction
// cannot wrap.
int read_from_memory(GifFileType* gif, GifByteType* data, int length) {
  auto* in = static_cast<memory_reader*>(gif->UserData);
  auto n = std::min<std::size_t>(static_cast<std::size_t>(length), in->data->size() - in->position);
  std::memcpy(data, in->data->data() + in->position, n);
  in->position += n;
  return static_cast<int>(n);
}

// The smallest width, at least 1, that can index the colours: 16 gives 4 and 17 gives 5. An empty
// palette also gives 1, so gif_header has to test for that case itself.
int bits_for(std::size_t colours) {
  int bits = 1;
  while ((std::size_t{1} << bits) < colours) ++bits;
  return bits;
}

// Low byte first, so 320 becomes 0x40, 0x01. Only 16 bits are kept, which makes 65535 the largest
// value that survives.
void put_word(bytes& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Rows in the order an interlaced file holds them.
std::vector<int> file_row_order(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
  // A pass whose first row lies beyond the height adds nothing: a height of 3 gives row 0,
  // nothing, row 2, then row 1.
  for (int pass = 0; pass < 4; ++pass)
    for (int y = start[pass]; y < height; y += step[pass]) rows.push_back(y);
  return rows;
}

}  // namespace

std::vector<rgb> test_palette(int colours) {
  std::vector<rgb> palette;
  for (int i = 0; i < colours; ++i)
    palette.push_back({static_cast<std::uint8_t>(i * 255 / std::max(1, colours - 1)),
                       static_cast<std::uint8_t>((i * 37 + 11) & 0xFF),
                       static_cast<std::uint8_t>(255 - ((i * 91) & 0xFF))});
  return palette;
}

// The noise comes from a generator seeded here, so equal arguments give equal pixels. The colour
// count must not be 0, since each value is reduced modulo it to stay a valid index.
test_picture patterned_picture(int left, int top, int width, int height, int colours,
                               std::uint32_t seed) {
  test_picture p;
  p.left = left;
  p.top = top;
  p.width = width;
  p.height = height;
  p.palette = test_palette(colours);
  p.background = colours > 3 ? 3 : 0;
  std::mt19937 noise(seed);
  p.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Bands of runs on the left, noise on the right: long strings and a
      // table that fills.
      int v = x < width / 2 ? (x / 7 + y / 5) : static_cast<int>(noise() % 256);
      p.pixels[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(v % colours);
    }
  return p;
}

bytes encode_with_giflib(const test_picture& p) {
  bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, write_to_vector, &error);
  if (gif == nullptr) throw std::runtime_error("EGifOpen failed");
  std::vector<GifColorType> colours;
  for (const rgb& c : p.palette) colours.push_back({c.r, c.g, c.b});
  // giflib returns null unless the count is a power of two, so a palette of another size ends in
  // the exception below.
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  bool ok =
      map != nullptr &&
      EGifPutScreenDesc(gif, 320, 200, bits_for(colours.size()), p.background, map) == GIF_OK &&
      EGifPutImageDesc(gif, p.left, p.top, p.width, p.height, p.interlaced, nullptr) == GIF_OK;
  for (int y : file_row_order(p.height, p.interlaced)) {
    if (!ok) break;
    // EGifPutLine wants a pointer it may write through, and the picture is const, so each row is
    // copied. Rows must arrive in file order because giflib does not reorder them for an
    // interlaced image.
    std::vector<GifPixelType> line(p.pixels.begin() + y * p.width,
                                   p.pixels.begin() + (y + 1) * p.width);
    ok = EGifPutLine(gif, line.data(), p.width) == GIF_OK;
  }
  GifFreeMapObject(map);
  // Closing comes before the test of ok, so a failed write still goes through the close call
  // before the exception is thrown.
  if (EGifCloseFile(gif, &error) != GIF_OK || !ok)
    throw std::runtime_error("giflib encoding failed");
  return out;
}

// Gives nullopt when giflib cannot open or read the file, and also when there is no image or no
// global colour table.
std::optional<giflib_image> decode_with_giflib(const bytes& file) {
  memory_reader in{&file};
  int error = 0;
  GifFileType* gif = DGifOpen(&in, read_from_memory, &error);
  if (gif == nullptr) return std::nullopt;
  std::optional<giflib_image> result;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1 && gif->SColorMap != nullptr) {
    const SavedImage& image = gif->SavedImages[0];
    giflib_image g;
    g.background = gif->SBackGroundColor;
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      g.palette.push_back({c.Red, c.Green, c.Blue});
    }
    g.left = image.ImageDesc.Left;
    g.top = image.ImageDesc.Top;
    g.width = image.ImageDesc.Width;
    g.height = image.ImageDesc.Height;
    // The raster is copied because closing the file below frees giflib's saved images.
    g.raster.assign(image.RasterBits, image.RasterBits + static_cast<std::size_t>(g.width) *
                                                             static_cast<std::size_t>(g.height));
    result = g;
  }
  DGifCloseFile(gif, &error);
  return result;
}

std::vector<std::uint8_t> expected_screen(const giflib_image& g) {
  std::vector<std::uint8_t> screen(320 * 200, static_cast<std::uint8_t>(g.background));
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      int sx = g.left + x, sy = g.top + y;
      // Only the right and bottom edges need a check, as GIF positions are unsigned. A 64x48 image
      // at (290, 180) keeps 30 columns and 20 rows.
      if (sx < 320 && sy < 200)
        screen[static_cast<std::size_t>(sy * 320 + sx)] =
            g.raster[static_cast<std::size_t>(y * g.width + x)];
    }
  return screen;
}

// Starts from the mode's own palette, so entries beyond the file's table keep their values. The
// shift drops the two low bits: 255 becomes 63, 4 becomes 1 and 3 becomes 0.
std::array<platform::rgb6, 256> expected_palette(const giflib_image& g) {
  platform::display fresh;
  platform::set_mode(fresh, platform::display_mode::graphics_320x200);
  std::array<platform::rgb6, 256> palette = fresh.graphics.palette;
  for (std::size_t i = 0; i < g.palette.size() && i < 256; ++i)
    palette[i] = {static_cast<std::uint8_t>(g.palette[i].r >> 2),
                  static_cast<std::uint8_t>(g.palette[i].g >> 2),
                  static_cast<std::uint8_t>(g.palette[i].b >> 2)};
  return palette;
}

bytes gif_header(const test_picture& p, std::uint8_t screen_flags_extra) {
  bytes out{'G', 'I', 'F', '8', '7', 'a'};
  put_word(out, 320);
  put_word(out, 200);
  int bits = bits_for(p.palette.size());
  out.push_back(
      static_cast<std::uint8_t>((p.palette.empty() ? 0 : 0x80 | (bits - 1)) | screen_flags_extra));
  out.push_back(static_cast<std::uint8_t>(p.background));
  out.push_back(0);
  // The flags announce a power of two, so a shorter palette is padded with black: 3 colours give 2
  // bits and 4 entries. Without the padding a reader would take image bytes for colours.
  for (std::size_t i = 0; !p.palette.empty() && i < (std::size_t{1} << bits); ++i) {
    rgb c = i < p.palette.size() ? p.palette[i] : rgb{};
    out.insert(out.end(), {c.r, c.g, c.b});
  }
  return out;
}

bytes image_descriptor(const test_picture& p, std::uint8_t flags_extra) {
  bytes out{','};
  put_word(out, p.left);
  put_word(out, p.top);
  put_word(out, p.width);
  put_word(out, p.height);
  out.push_back(static_cast<std::uint8_t>((p.interlaced ? 0x40 : 0) | flags_extra));
  return out;
}

// Each length must fit one byte, and a block length of 0 would never advance the loop. With the
// default, 600 bytes become blocks of 255, 255 and 90, then the 0 that ends the chain.
bytes sub_blocks(const bytes& data, std::size_t block_length) {
  bytes out;
  for (std::size_t k = 0; k < data.size(); k += block_length) {
    std::size_t n = std::min(block_length, data.size() - k);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<long>(k),
               data.begin() + static_cast<long>(k + n));
  }
  out.push_back(0);
  return out;
}

// A block may hold 1 to 255 bytes: an empty string would write the 0 that ends the chain too
// early.
bytes extension(std::uint8_t label, const std::vector<std::string>& blocks) {
  bytes out{'!', label};
  for (const std::string& b : blocks) {
    out.push_back(static_cast<std::uint8_t>(b.size()));
    out.insert(out.end(), b.begin(), b.end());
  }
  out.push_back(0);
  return out;
}

bytes concat(std::initializer_list<bytes> parts) {
  bytes out;
  for (const bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

bytes pack_codes(const std::vector<std::pair<int, int>>& code_and_width) {
  bytes out;
  std::uint32_t bits = 0;
  int count = 0;
  for (auto [code, width] : code_and_width) {
    // A code must fit its width, or its high bits would mix into the next code. Codes 4, 1, 2 of 3
    // bits each give the byte 0x8C with one bit left over. At most 7 bits wait here, so a 12-bit
    // code fits easily.
    bits |= static_cast<std::uint32_t>(code) << count;
    count += width;
    while (count >= 8) {
      out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  }
  if (count > 0) out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
  return out;
}

// Pixels must be below the clear code. Four pixels of value 1 with a minimum size of 2 give the
// codes 4, 1, 6, 1 in 3 bits, then the end code 5 in 4 bits.
bytes lzw_without_clear(const std::vector<std::uint8_t>& pixels, int minimum_code_size) {
  const int clear = 1 << minimum_code_size, end = clear + 1;
  std::vector<std::pair<int, int>> codes;
  std::map<std::pair<int, int>, int> table;
  int next_code = clear + 2;
  int width = minimum_code_size + 1;
  // The decoder adds a string one code later than the encoder does; the
  // width follows the decoder's count.
  auto emit = [&](int code) {
    codes.push_back({code, width});
    // The test is > and not >=, because next_code runs one ahead of the decoder. With 8-bit pixels
    // it reaches 513 at the 255th data code, and the code after that takes 10 bits.
    if (next_code > (1 << width) && width < 12) ++width;
  };
  codes.push_back({clear, width});
  int prefix = -1;
  for (std::uint8_t v : pixels) {
    if (prefix < 0) {
      prefix = v;
      continue;
    }
    auto it = table.find({prefix, v});
    if (it != table.end()) {
      prefix = it->second;
      continue;
    }
    // The string is added before the emit, since emit reads next_code to choose the following
    // width.
    if (next_code < 4096) table[{prefix, v}] = next_code++;
    emit(prefix);
    prefix = v;
  }
  if (prefix >= 0) {
    // The decoder still adds a string for the last code, which widens the end code.
    if (next_code < 4096) ++next_code;
    emit(prefix);
  }
  codes.push_back({end, width});
  return pack_codes(codes);
}

// Holds only when the image directly follows the colour table, with no extension between. A
// 16-colour file has 3 in the low flag bits, so the offset is 13 + 3 * 16 = 61.
std::size_t image_start(const bytes& file) {
  std::uint8_t flags = file.at(10);
  return 13 + ((flags & 0x80) ? 3 * (std::size_t{2} << (flags & 7)) : 0);
}

}  // namespace quorvel::title::testing
