/*
 * Walks the bytes ahead of a GIF's compressed picture with one shared cursor: signature, screen
 * descriptor with an optional colour table, then blocks until an image descriptor turns up. Each
 * step starts where the one before left the cursor, so the order of the calls is the order of the
 * file, and the first failure ends the walk with its status. The layout is filled along the way,
 * so a failure can leave it partly set; its colour span owns nothing and needs the file's bytes to
 * outlive it.
 */
#include "title/gif_container.hpp"

#include <string_view>

namespace quorvel::title {

namespace {

constexpr std::uint8_t image_separator = ',';
constexpr std::uint8_t extension_introducer = '!';

bool read_signature(byte_cursor& in) {
  std::span<const std::uint8_t> signature;
  if (!in.take_span(6, signature)) return false;
  return std::string_view(reinterpret_cast<const char*>(signature.data()), 6) == "GIF87a";
}

// Width and height are read and not used: the picture goes to the 320x200
// screen whatever the file says its screen is.
container_status read_screen_descriptor(byte_cursor& in, gif_layout& out) {
  std::uint16_t width = 0, height = 0;
  std::uint8_t flags = 0, reserved = 0;
  if (!in.take_word(width) || !in.take_word(height) || !in.take(flags) ||
      !in.take(out.background) || !in.take(reserved))
    return container_status::bad_screen_descriptor;
  if (reserved != 0) return container_status::bad_screen_descriptor;
  if (flags & 0x80) {
    // The low three flag bits give the size as a power of two: 0 means 2 entries (6 bytes), 7
    // means 2 << 7 = 256 entries (768 bytes).
    std::size_t entries = std::size_t{2} << (flags & 7);
    if (!in.take_span(3 * entries, out.colours)) return container_status::bad_screen_descriptor;
    out.has_global_table = true;
  }
  return container_status::ok;
}

// An extension's label and its data sub-blocks, up to the empty one.
bool skip_extension(byte_cursor& in) {
  std::uint8_t label = 0, length = 0;
  if (!in.take(label)) return false;
  for (;;) {
    // Each round takes at least this length byte, so a file that lacks the closing empty block
    // runs out and fails instead of looping on.
    if (!in.take(length)) return false;
    if (length == 0) return true;
    std::span<const std::uint8_t> ignored;
    if (!in.take_span(length, ignored)) return false;
  }
}

container_status read_image_descriptor(byte_cursor& in, gif_layout& out) {
  std::uint8_t flags = 0;
  if (!in.take_word(out.left) || !in.take_word(out.top) || !in.take_word(out.width) ||
      !in.take_word(out.height) || !in.take(flags))
    return container_status::image_cut_short;
  // A local table would come next, ahead of the image data, so ok here would leave the cursor on
  // colours, not on the minimum code size.
  if (flags & 0x80) return container_status::local_colour_table;
  out.interlaced = (flags & 0x40) != 0;
  return container_status::ok;
}

}  // namespace

container_status read_gif_container(byte_cursor& in, gif_layout& out) {
  if (!read_signature(in)) return container_status::not_gif87a;
  if (auto s = read_screen_descriptor(in, out); s != container_status::ok) return s;
  for (;;) {
    std::uint8_t block = 0;
    if (!in.take(block)) return container_status::unknown_block;
    if (block == image_separator) return read_image_descriptor(in, out);
    if (block != extension_introducer || !skip_extension(in))
      return container_status::unknown_block;
  }
}

}  // namespace quorvel::title
