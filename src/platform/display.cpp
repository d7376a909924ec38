/*
 * Keeps the text screen and the graphics framebuffer as plain data that a backend can draw. Bytes
 * are first decoded to characters, then written at the cursor in the current colours, one cell
 * each, with wrapping and scrolling applied on the way. The scrolling rows form a ring, so a row's
 * place in memory changes with each scroll and has to be looked up again afterwards. Changing the
 * mode resizes the framebuffer and reloads its palette, and on the 640x350 screen it also resets
 * the text cells that lie over the picture.
 */
#include "platform/display.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace quorvel::platform {

const std::array<rgb8, 16> text_palette{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

namespace {

// Rows and columns out of range are clamped to the nearest edge. Row 25 is stored after the ring,
// at stored row 24, and never moves. With first_row 3, row 1 is stored row 3 and row 24 is (3 +
// 23) % 24 = 2, so its first cell is 160.
std::size_t cell_index(const text_screen& s, int row, int column) {
  int r = std::clamp(row, 1, text_rows);
  int c = std::clamp(column, 1, text_columns);
  int stored = r == text_rows ? r - 1 : (s.first_row + r - 1) % scroll_rows;
  return static_cast<std::size_t>(stored * text_columns + (c - 1));
}

// A cell as one 64-bit value, so that a cell is written by one store, not
// one per field; its character goes where the cell keeps it.
std::uint64_t cell_bits(const cell& c) {
  // The copies to and from 64 bits hold only while a cell is exactly eight plain bytes; a larger
  // field would stop the build here.
  static_assert(std::is_trivially_copyable_v<cell> && sizeof(cell) == sizeof(std::uint64_t));
  std::uint64_t bits = 0;
  std::memcpy(&bits, &c, sizeof c);
  return bits;
}
std::uint64_t with_char(std::uint64_t bits, char32_t ch) {
  static_assert(offsetof(cell, ch) == 0, "the character leads the cell's bytes");
  std::memcpy(&bits, &ch, sizeof ch);
  return bits;
}
void store(cell* at, std::uint64_t bits) {
  std::memcpy(static_cast<void*>(at), &bits, sizeof bits);
}

// Rows 1 to 24 move up by one; row 24 is cleared in the current colours.
void scroll_up(text_screen& s) {
  // The start must move first: the storage of the old row 1 then answers to row 24, and that is
  // the row blanked below.
  s.first_row = (s.first_row + 1) % scroll_rows;
  cell* last = &s.cells[cell_index(s, scroll_rows, 1)];
  const std::uint64_t blank = cell_bits(cell{U' ', s.fg, s.bg});
  for (int c = 0; c < text_columns; ++c) store(last + c, blank);
}

void next_row(text_screen& s) {
  s.column = 1;
  s.past_end = false;
  // On row 24 the cursor stays where it is and the text moves instead.
  if (s.row == scroll_rows) {
    scroll_up(s);
  } else if (s.row < text_rows) {
    ++s.row;
  }
  // Row 25 does not scroll: a line end there stays on it.
}

// Code page 437 characters 128 to 255, for bytes that are not UTF-8.
constexpr char32_t cp437_high[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Decodes one UTF-8 sequence at s[i]; gives its length, or 0 when the bytes
// there are no valid sequence.
std::size_t decode_utf8(std::string_view s, std::size_t i, char32_t& out) {
  // The lead byte gives the length and the top bits, and each following byte adds six more: C3 A9
  // gives 3 << 6 | 0x29 = 0xE9, length 2. On a result of 0, out is left unset.
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  std::size_t n;
  char32_t cp;
  // C0 and C1 are left out because they could begin only overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    cp = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid, which also keeps the loop below
  // within bounds.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are no characters.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  out = cp;
  return n;
}

}  // namespace

cell& cell_at(text_screen& s, int row, int column) { return s.cells[cell_index(s, row, column)]; }
const cell& cell_at(const text_screen& s, int row, int column) {
  return s.cells[cell_index(s, row, column)];
}

void set_colours(text_screen& s, int fg, int bg) {
  // Only the low four bits count, so the colours always index the 16-entry palette.
  s.fg = static_cast<std::uint8_t>(fg & 15);
  s.bg = static_cast<std::uint8_t>(bg & 15);
}

void clear_screen(text_screen& s) {
  s.cells.fill(cell{U' ', s.fg, s.bg});
  s.first_row = 0;
  s.row = 1;
  s.column = 1;
  s.past_end = false;
}

void locate(text_screen& s, int row, int column) {
  s.row = std::clamp(row, 1, text_rows);
  s.column = std::clamp(column, 1, text_columns);
  s.past_end = false;
}

void put_char(text_screen& s, char32_t ch) {
  // The wrap waits for the next character, so filling column 80 of row 24 does not scroll by
  // itself. On row 25 the wrap returns to column 1 of the same row and overwrites it.
  if (s.past_end) next_row(s);
  cell_at(s, s.row, s.column) = cell{ch, s.fg, s.bg};
  if (s.column == text_columns) {
    s.past_end = true;
  } else {
    ++s.column;
  }
}

// As put_char for each character, a row's run at a time.
template <typename Char>
void put_run(text_screen& s, std::basic_string_view<Char> chars) {
  const std::uint64_t coloured = cell_bits(cell{U' ', s.fg, s.bg});
  std::size_t at = 0;
  while (at < chars.size()) {
    if (s.past_end) next_row(s);
    // Looked up after next_row, since a scroll changes where the row is stored. The cells of one
    // row are contiguous, so the run can be written through a pointer.
    cell* row = &cell_at(s, s.row, 1);
    // The run ends at column 80: from column 78 it takes at most 3 characters. The column never
    // passes 80 here, so at least one is taken and the loop advances.
    const std::size_t n =
        std::min(chars.size() - at, static_cast<std::size_t>(text_columns - s.column + 1));
    cell* first = row + (s.column - 1);
    for (std::size_t k = 0; k < n; ++k)
      store(first + k, with_char(coloured, static_cast<char32_t>(chars[at + k])));
    at += n;
    s.column += static_cast<int>(n);
    // A full run leaves the column at 81; it is brought back to 80 with the wrap pending, the
    // state put_char leaves.
    if (s.column > text_columns) {
      s.column = text_columns;
      s.past_end = true;
    }
  }
}

void put_ascii(text_screen& s, std::string_view ascii) { put_run(s, ascii); }
void put_chars(text_screen& s, std::u32string_view chars) { put_run(s, chars); }

// This also uses up a pending wrap, so a line of exactly 80 characters followed by a line end
// moves down one row, not two.
void line_end(text_screen& s) { next_row(s); }

void write_text(text_screen& s, std::string_view utf8) { put_chars(s, decode_text(utf8)); }

int columns_left(const text_screen& s) { return s.past_end ? 0 : text_columns - s.column + 1; }

std::u32string decode_text(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    char32_t cp;
    if (std::size_t n = decode_utf8(bytes, i, cp)) {
      out.push_back(cp);
      i += n;
    } else {
      // Only one byte is consumed, so decoding resumes at the very next one. A lone 0x82 becomes
      // entry 2, U+00E9.
      out.push_back(cp437_high[b - 0x80]);
      ++i;
    }
  }
  return out;
}

std::size_t text_width(std::string_view bytes) {
  std::size_t width = 0, i = 0;
  while (i < bytes.size()) {
    char32_t cp;
    // Must step through the bytes exactly as decode_text does, or the width would differ from the
    // cells written.
    std::size_t n = static_cast<unsigned char>(bytes[i]) < 0x80 ? 1 : decode_utf8(bytes, i, cp);
    i += n ? n : 1;
    ++width;
  }
  return width;
}

std::string encode_utf8(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return out;
}

std::string row_text(const text_screen& s, int row) {
  std::string out;
  for (int c = 1; c <= text_columns; ++c) {
    char32_t ch = cell_at(s, row, c).ch;
    // Control characters become blanks, so the result is always one line of 80 characters.
    out += encode_utf8(ch < 32 ? U' ' : ch);
  }
  return out;
}

// The text clear marks the cells as covering, so on the 640x350 screen they are made see-through
// afterwards; in the other order the blanks would hide the picture.
void clear_screen(display& d) {
  clear_screen(d.text);
  if (d.mode != display_mode::graphics_640x350) return;
  fill_framebuffer(d.graphics, 0);
  for (cell& c : d.text.cells) c.see_through = true;
}

void set_mode(display& d, display_mode mode) {
  d.mode = mode;
  framebuffer& fb = d.graphics;
  switch (mode) {
    case display_mode::text:
      // Drops the pixels, size and palette together; the text cells and cursor position stay as
      // they were.
      fb = framebuffer{};
      d.text.cursor_visible = true;
      return;
    case display_mode::graphics_640x350:
      fb.width = 640;
      fb.height = 350;
      break;
    case display_mode::graphics_640x480:
      fb.width = 640;
      fb.height = 480;
      break;
    case display_mode::graphics_320x200:
      fb.width = 320;
      fb.height = 200;
      break;
  }
  fb.pixels.assign(static_cast<std::size_t>(fb.width * fb.height), 0);
  if (mode == display_mode::graphics_640x350) {
    d.text.cells.fill(cell{U' ', d.text.fg, d.text.bg, true});
    locate(d.text, 1, 1);
  }
  // A graphics screen shows the cursor only while an answer is typed.
  d.text.cursor_visible = false;
  fb.palette.fill(rgb6{});
  // Dropping two bits maps 0 to 255 onto 0 to 63: 0x55 gives 21, 0xAA gives 42 and 0xFF gives 63.
  auto to6 = [](std::uint8_t v) { return static_cast<std::uint8_t>(v >> 2); };
  for (std::size_t i = 0; i < text_palette.size(); ++i)
    fb.palette[i] = {to6(text_palette[i].r), to6(text_palette[i].g), to6(text_palette[i].b)};
  if (mode == display_mode::graphics_320x200) {
    // The rest of the VGA's default palette: a grey ramp, then colour
    // wheels; a picture with its own colour table replaces it.
    for (int i = 0; i < 16; ++i) {
      auto v = static_cast<std::uint8_t>(i * 63 / 15);
      fb.palette[static_cast<std::size_t>(16 + i)] = {v, v, v};
    }
    for (int i = 32; i < 256; ++i) {
      // Each band is a wheel of 24 hues, dimmer by 7 than the one before. Entry 60 has hue 4 and
      // band 1, so level 56, ramp 56 * 4 / 8 = 28 and colour {56, 28, 0}. Band 9, entries 248 to
      // 255, has level 0 and is black.
      int hue = (i - 32) % 24, band = (i - 32) / 24;
      auto level = static_cast<std::uint8_t>(63 - band * 7);
      auto ramp = static_cast<std::uint8_t>(level * (hue % 8) / 8);
      rgb6 c{};
      if (hue < 8)
        c = {level, ramp, 0};
      else if (hue < 16)
        c = {static_cast<std::uint8_t>(level - ramp), level, ramp};
      else
        c = {ramp, static_cast<std::uint8_t>(level - ramp), level};
      fb.palette[static_cast<std::size_t>(i)] = c;
    }
  }
}

void fill_framebuffer(framebuffer& fb, std::uint8_t index) {
  std::fill(fb.pixels.begin(), fb.pixels.end(), index);
}

}  // namespace quorvel::platform
