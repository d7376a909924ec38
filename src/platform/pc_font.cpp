#include "platform/pc_font.hpp"

#include <cstddef>
#include <stdexcept>

namespace quorvel::platform {

extern const unsigned char pc_font_psf[];
extern const std::size_t pc_font_psf_size;

namespace {

constexpr std::uint8_t psf1_magic[2] = {0x36, 0x04};
constexpr std::uint8_t mode_512_glyphs = 0x01;
constexpr std::uint8_t mode_has_table = 0x02;
constexpr std::uint8_t mode_sequences = 0x04;
constexpr char32_t table_separator = 0xFFFF;  // ends a glyph's characters
constexpr char32_t sequence_start = 0xFFFE;   // combining sequences follow: not single characters

}  // namespace

std::optional<pc_font> parse_psf1(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != psf1_magic[0] || bytes[1] != psf1_magic[1]) return {};
  std::uint8_t mode = bytes[2];
  if ((mode & (mode_has_table | mode_sequences)) == 0) return {};
  pc_font font;
  font.height = bytes[3];
  std::size_t count = (mode & mode_512_glyphs) ? 512 : 256;
  std::size_t glyph_bytes = count * static_cast<std::size_t>(font.height);
  if (font.height == 0 || bytes.size() < 4 + glyph_bytes) return {};
  font.rows.assign(bytes.begin() + 4, bytes.begin() + static_cast<std::ptrdiff_t>(4 + glyph_bytes));

  // Little-endian 16-bit characters per glyph, each glyph's list ended by
  // FFFF; after FFFE come sequences, which a single cell never shows.
  std::size_t pos = 4 + glyph_bytes;
  for (std::size_t g = 0; g < count; ++g) {
    bool in_sequences = false;
    for (;;) {
      if (pos + 2 > bytes.size()) return {};
      char32_t ch = bytes[pos] | (char32_t(bytes[pos + 1]) << 8);
      pos += 2;
      if (ch == table_separator) break;
      if (ch == sequence_start)
        in_sequences = true;
      else if (!in_sequences)
        font.glyph.try_emplace(ch, g);
    }
  }
  if (!font.glyph.contains(U'?')) return {};
  return font;
}

const pc_font& screen_font() {
  // Decoded once: the bytes are part of the program and never change.
  static const pc_font font = [] {
    auto parsed = parse_psf1({pc_font_psf, pc_font_psf_size});
    if (!parsed) throw std::logic_error("the built-in PC font does not decode");
    return std::move(*parsed);
  }();
  return font;
}

std::span<const std::uint8_t> glyph_rows(const pc_font& font, char32_t ch) {
  auto found = font.glyph.find(ch);
  std::size_t g = found != font.glyph.end() ? found->second : font.glyph.at(U'?');
  auto height = static_cast<std::size_t>(font.height);
  return std::span<const std::uint8_t>(font.rows).subspan(g * height, height);
}

}  // namespace quorvel::platform
