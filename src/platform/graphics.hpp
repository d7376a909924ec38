#pragma once
// Drawing on a 16-colour graphics screen, as the graphics statements of the
// time drew: coordinates in floating point, rounded to the nearest pixel,
// everything clipped to the screen, so any value (huge, negative, not a
// number) is safe to give.

#include <cstdint>

#include "platform/display.hpp"

namespace quorvel::platform {

// Re-maps palette entry 0 to one of the 16 standard colours, as setting the
// background colour does in the 640x350 mode: everything of index 0 (the
// cleared screen, the ground of text cells) takes that colour at once.
void set_background_colour(framebuffer&, int colour);

// The y:x radius ratio that makes a circle look round on a 4:3 monitor:
// 0.729 on the 640x350 screen, whose pixels are taller than wide.
double circle_aspect(const framebuffer&);

// A line from (x1, y1) to (x2, y2), both ends included (Bresenham).
void draw_line(framebuffer&, double x1, double y1, double x2, double y2, std::uint8_t colour);

// A circle of the radius across, radius x aspect up (aspect below 1;
// above 1 it is radius up and radius / aspect across), around (x, y)
// (midpoint algorithm).
void draw_circle(framebuffer&, double x, double y, int radius, double aspect, std::uint8_t colour);

// The printed cells of the 640x350 screen drawn into its picture in the PC
// font (see display.hpp); other modes are left alone. Done before the
// display is presented and before the picture is saved.
void draw_text_into_picture(display&);

}  // namespace quorvel::platform
