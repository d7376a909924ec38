#pragma once
// Reading a picture file held in memory: every read checks what remains
// first, so no step can run past the data, whatever the file holds.

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvel::title {

struct byte_cursor {
  std::span<const std::uint8_t> data;
  std::size_t position = 0;

  std::size_t remaining() const { return data.size() - position; }

  // The next byte; false (and nothing taken) at the end of the data.
  bool take(std::uint8_t& out) {
    if (remaining() < 1) return false;
    out = data[position++];
    return true;
  }

  // A 16-bit value, least significant byte first.
  bool take_word(std::uint16_t& out) {
    if (remaining() < 2) return false;
    out = static_cast<std::uint16_t>(data[position] | (data[position + 1] << 8));
    position += 2;
    return true;
  }

  // The next n bytes as a view into the data; false when fewer remain.
  bool take_span(std::size_t n, std::span<const std::uint8_t>& out) {
    if (remaining() < n) return false;
    out = data.subspan(position, n);
    position += n;
    return true;
  }
};

}  // namespace quorvel::title
