/*
 * Draws a GIF held in memory on the 320x200 display: the container is read first, then mode,
 * palette and background are set, and one cursor carries on from the headers into the compressed
 * data.
 */
#include "title/gif_picture.hpp"

namespace quorvel::title {

namespace {

// The file's 8-bit components become the VGA's 6 bits: 255 -> 63, 4 -> 1, 3 -> 0.
void load_palette(platform::framebuffer& fb, std::span<const std::uint8_t> colours) {
  // A table shorter than the palette sets only its whole entries: with 48 bytes, entry 15 ends at
  // byte 47 and entry 16 would need byte 50, so the loop stops.
  for (std::size_t entry = 0; entry < fb.palette.size() && 3 * entry + 2 < colours.size();
       ++entry) {
    auto to6 = [&](std::size_t k) { return static_cast<std::uint8_t>(colours[3 * entry + k] / 4); };
    fb.palette[entry] = {to6(0), to6(1), to6(2)};
  }
}

}  // namespace

gif_result draw_gif(std::span<const std::uint8_t> file, platform::display& screen) {
  gif_result result;
  byte_cursor in{file};
  gif_layout layout;
  result.container = read_gif_container(in, layout);
  if (!result.drawn()) return result;

  platform::set_mode(screen, platform::display_mode::graphics_320x200);
  platform::framebuffer& fb = screen.graphics;
  if (layout.has_global_table) load_palette(fb, layout.colours);
  platform::fill_framebuffer(fb, layout.background);
  // Without a complete image descriptor there is no reliable rectangle to decode into, so the
  // filled background stays.
  if (result.container == container_status::image_cut_short) return result;

  std::uint8_t minimum_code_size = 0;
  if (!in.take(minimum_code_size)) return result;
  pixel_writer out = start_pixel_writer(fb, layout.left, layout.top, layout.width, layout.height,
                                        layout.interlaced);
  result.decoding = decode_lzw(in, minimum_code_size, out);
  return result;
}

}  // namespace quorvel::title
