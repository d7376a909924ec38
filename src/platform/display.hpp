#pragma once
// The display as the program sees it: an 80x25 text screen of coloured
// cells, and the graphics modes with their framebuffer and palette.
// Backends only present this model; every console rule lives here.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::platform {

inline constexpr int text_rows = 25;
inline constexpr int text_columns = 80;
inline constexpr int scroll_rows = 24;  // rows 1 to 24 scroll; row 25 stays

struct cell {
  char32_t ch = U' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  // On the 640x350 graphics screen: nothing printed here since the screen
  // was cleared, so the picture shows through.
  bool see_through = false;
  bool operator==(const cell&) const = default;
};

// The cells are reached through cell_at: rows 1 to 24 are kept as a ring,
// as tmux's grid keeps its lines, so a scroll moves where row 1 starts
// instead of every cell.
struct text_screen {
  // In ring order: use cell_at. Each row starts a cache line.
  alignas(64) std::array<cell, text_rows * text_columns> cells{};
  int first_row = 0;      // where row 1 is among the 24 scrolling rows of cells
  int row = 1;            // cursor row, 1 to 25
  int column = 1;         // cursor column, 1 to 80
  bool past_end = false;  // a character was written in column 80: wrap is pending
  std::uint8_t fg = 7;    // colours of the next character and of a clear
  std::uint8_t bg = 0;
  bool cursor_visible = true;
};

enum class display_mode { text, graphics_640x350, graphics_640x480, graphics_320x200 };

// A palette entry with components of 6 bits (0 to 63), as the VGA takes them.
struct rgb6 {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const rgb6&) const = default;
};

// One palette index per pixel, row by row: the pixel (x, y) is at
// pixels[width * y + x].
struct framebuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::array<rgb6, 256> palette{};
};

struct display {
  display_mode mode = display_mode::text;
  text_screen text;
  framebuffer graphics;  // meaningful in the graphics modes only
};

// Text screen operations.
cell& cell_at(text_screen&, int row, int column);
const cell& cell_at(const text_screen&, int row, int column);
void set_colours(text_screen&, int fg, int bg);
void clear_screen(text_screen&);  // blanks in the current colours, cursor home
void locate(text_screen&, int row, int column);
void put_char(text_screen&, char32_t ch);              // deferred wrap, scrolling of rows 1 to 24
void put_ascii(text_screen&, std::string_view ascii);  // put_char of each, bytes below 0x80
void put_chars(text_screen&, std::u32string_view chars);
void line_end(text_screen&);
void write_text(text_screen&, std::string_view utf8);  // one cell per character
int columns_left(const text_screen&);                  // columns from the cursor to column 80

// Characters: a text is UTF-8 where it decodes as such; any other byte is
// taken as the DOS code page 437 character, so every byte shows legibly.
std::u32string decode_text(std::string_view bytes);
std::size_t text_width(std::string_view bytes);  // cells the text takes
std::string encode_utf8(char32_t ch);

// What a row shows, as UTF-8 (trailing blanks kept), for tests and dumps.
std::string row_text(const text_screen&, int row);

// Graphics modes: the framebuffer takes the mode's size, cleared to index 0.
// The 320x200 mode loads the default VGA palette; the 16-colour modes the
// classic 16 colours.
//
// The 640x350 mode keeps text on the 80x25 grid of 8x14 pixel cells: a
// printed cell covers its cell of the picture, drawn in the PC font (the
// character in its foreground colour on palette index 0), while a cell where
// nothing was printed since the last clear lets the picture show. Switching
// to the mode or clearing the screen there blanks both. Graphics screens
// show the cursor only while an answer is typed.
void set_mode(display&, display_mode);
void fill_framebuffer(framebuffer&, std::uint8_t index);
// Clears the text screen; on the 640x350 screen the picture too.
void clear_screen(display&);

// The standard 16 colours of the text palette, as 8-bit RGB.
struct rgb8 {
  std::uint8_t r, g, b;
};
extern const std::array<rgb8, 16> text_palette;

}  // namespace quorvel::platform
