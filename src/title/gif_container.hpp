#pragma once
// The parts of a GIF87a file around the compressed picture: signature,
// screen descriptor, global colour table, extension blocks (skipped) and the
// image descriptor. The reader stops at the start of the image data.

#include <cstdint>
#include <span>

#include "title/byte_cursor.hpp"

namespace quorvel::title {

enum class container_status {
  ok,                     // the cursor stands on the minimum code size
  not_gif87a,             // the first 6 bytes are not "GIF87a" (or missing)
  bad_screen_descriptor,  // its third byte is not 0, or it or its colour table is cut short
  unknown_block,          // neither "," nor "!" where a block starts, or the file ends there
  local_colour_table,     // the image brings its own colour table
  image_cut_short,        // the file ends inside the image descriptor
};

struct gif_layout {
  std::uint8_t background = 0;            // index the screen is filled with
  std::span<const std::uint8_t> colours;  // global table: red, green, blue per entry (8-bit)
  bool has_global_table = false;
  std::uint16_t left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
};

// Reads up to the image data; on ok the layout is complete.
container_status read_gif_container(byte_cursor&, gif_layout&);

}  // namespace quorvel::title
