#pragma once
// The pure parts of showing a graphics framebuffer in a terminal: where the
// picture goes and the pixels it is made from.

#include <cstdint>
#include <vector>

#include "platform/display.hpp"

namespace quorvel::terminal {

// The DOS graphics modes all filled a 4:3 monitor, whatever their pixel
// count: a 320x200 pixel is taller than wide.
inline constexpr double monitor_aspect = 4.0 / 3.0;

// A block of terminal cells, 0-based from the top-left corner.
struct cell_area {
  int left = 0, top = 0, columns = 0, rows = 0;
  bool operator==(const cell_area&) const = default;
};

// The largest block of cells inside columns x rows that shows a picture of
// this width:height aspect undistorted, centred. cell_aspect is the cell's
// width over its height (about 0.5 on most terminals).
cell_area fit_picture(double picture_aspect, int columns, int rows, double cell_aspect);

// A VGA palette component of 6 bits as 8 bits: 0 -> 0, 63 -> 255.
std::uint8_t component_8bit(std::uint8_t component_6bit);

// The framebuffer as packed RGB, 3 bytes per pixel, row by row. Indices and
// sizes that do not fit give black rather than a fault.
std::vector<std::uint8_t> framebuffer_rgb(const platform::framebuffer&);

// Two tones, for a terminal without colours: which pixels are ink, and
// the cells that show them, each cell as four quadrants (quadrant blocks
// in UTF-8, else ASCII marks: ' for the upper half, . for the lower, : for
// both, # for all four).
//
// A drawing's ink is every pixel not of its ground, the commonest colour; a
// quadrant with any ink shows, so that no point or line is lost, however
// thin. A picture's ink is every pixel lighter than its median; a quadrant
// shows when most of it is ink, so that its shapes keep their extent.
enum class ink_rule { any, most };
std::vector<bool> drawing_ink(const platform::framebuffer&);
std::vector<bool> picture_ink(const platform::framebuffer&);
// ink holds width x height pixels, row by row; the cells come row by row.
std::vector<char32_t> two_tone_cells(const std::vector<bool>& ink, int width, int height,
                                     int columns, int rows, ink_rule, bool utf8);

// Both give the same picture: size, pixels and palette.
bool same_picture(const platform::framebuffer&, const platform::framebuffer&);

// The character a cell is drawn with: control characters as blanks, DEL as
// the PC's house; a character the terminal would not draw in exactly one
// column (wide or combining, measured by wcwidth, or beyond 127 when the
// terminal takes no UTF-8) as "?".
char32_t shown_character(char32_t ch, bool utf8_terminal);

}  // namespace quorvel::terminal
