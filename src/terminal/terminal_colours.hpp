#pragma once
// How the 16 DOS text colours come out on terminals of different colour
// depth. The 256-colour form uses entries 16 to 255 of the xterm palette,
// which users seldom retheme, so the menu bar keeps its DOS look.

#include <cstdint>

#include "platform/display.hpp"

namespace quorvel::terminal {

enum class colour_depth {
  none,        // monochrome: light on dark or reversed
  eight,       // ANSI 0-7: bright foregrounds as bold, bright backgrounds dimmed
  sixteen,     // ANSI 0-15
  xterm_256,   // the 6x6x6 cube and grey ramp of entries 16 to 255
  direct_rgb,  // colour numbers are packed 0xRRGGBB
};

// The depth that a terminal reporting this many colours can show.
colour_depth depth_for_colour_count(int colours);

// The xterm entry from 16 to 255 nearest to the colour (Euclidean in RGB;
// the first one wins a tie).
int nearest_xterm_colour(platform::rgb8 colour);
// The RGB that the xterm palette gives entry 16 to 255.
platform::rgb8 xterm_colour(int index);

// ANSI colour number of a DOS colour 0..15 (DOS 1 blue is ANSI 4, DOS 4 red
// is ANSI 1, and so on; 8..15 are the bright ones).
int ansi_colour(int dos_colour);

// What the terminal is told for one cell's DOS colours.
struct cell_style {
  int fg = -1;  // terminal colour numbers; -1 where the depth has none
  int bg = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const cell_style&) const = default;
};
cell_style style_for(int dos_fg, int dos_bg, colour_depth depth);

}  // namespace quorvel::terminal
