// The title decoder on arbitrary bytes: it must stop on every file, leave
// the text screen alone when the file is refused, and only ever store into
// the 320x200 framebuffer.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/display.hpp"
#include "title/gif_picture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  platform::display screen;
  const title::gif_result r = title::draw_gif(std::span<const std::uint8_t>(data, size), screen);
  if (!r.drawn()) {
    if (screen.mode != platform::display_mode::text) __builtin_trap();
    return 0;
  }
  if (screen.mode != platform::display_mode::graphics_320x200) __builtin_trap();
  const platform::framebuffer& fb = screen.graphics;
  if (fb.width != 320 || fb.height != 200 || fb.pixels.size() != 64000u) __builtin_trap();
  return 0;
}
