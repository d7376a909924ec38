#pragma once
// A GIF87a file, held in memory, drawn on the 320x200 256-colour screen.

#include <cstdint>
#include <span>

#include "platform/display.hpp"
#include "title/gif_container.hpp"
#include "title/lzw_codec.hpp"

namespace quorvel::title {

struct gif_result {
  container_status container = container_status::ok;
  lzw_status decoding = lzw_status::out_of_data;  // meaningful when the picture was drawn
  bool drawn() const {
    return container == container_status::ok || container == container_status::image_cut_short;
  }
};

// On a format error the display is left as it was. Otherwise it switches to
// 320x200, loads the global colour table (each byte / 4) into the palette
// from entry 0, fills the screen with the background index and decodes the
// picture over it, keeping whatever was drawn when the data stops early.
gif_result draw_gif(std::span<const std::uint8_t> file, platform::display&);

}  // namespace quorvel::title
