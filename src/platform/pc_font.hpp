#pragma once
// The PC's 8x14 character set, as the 640x350 graphics screen draws text:
// a console font in PSF format (version 1) with its Unicode table.

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace quorvel::platform {

struct pc_font {
  int height = 0;                                   // rows of each glyph; 8 pixels wide
  std::vector<std::uint8_t> rows;                   // glyph after glyph, one byte per row
  std::unordered_map<char32_t, std::size_t> glyph;  // character -> glyph number
};

// Decodes a PSF1 font (magic 36 04, mode, height, glyphs, Unicode table).
// Anything short, of another format or without a Unicode table gives nothing.
std::optional<pc_font> parse_psf1(std::span<const std::uint8_t> bytes);

// The font built into the program (Debian's Uni2-VGA14).
const pc_font& screen_font();

// The rows of a character's glyph, the leftmost pixel in the high bit; a
// character the font lacks is drawn as "?".
std::span<const std::uint8_t> glyph_rows(const pc_font&, char32_t ch);

}  // namespace quorvel::platform
