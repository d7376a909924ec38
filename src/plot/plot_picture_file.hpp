#pragma once
// The "p" key of the viewer: the picture on the screen kept as a PNG file
// beside the work, named after the PTS file.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/program_state.hpp"
#include "platform/display.hpp"

namespace quorvel::plot {

// The PTS name with the part after its last "." replaced by "png", in the
// current folder: "site.pts" -> "site.png", "a.b.pts" -> "a.b.png",
// "site" -> "site.png", "../jobs/site.pts" -> "site.png".
std::string picture_file_name(std::string_view pts_name);

// Writes the framebuffer as an 8-bit palette PNG in the palette's colours,
// through a temporary file renamed over the target when complete. Throws
// std::runtime_error with the reason when it cannot.
void write_png(const platform::framebuffer&, const std::filesystem::path& target);

// Saves the screen as it stands, text included, and prints one line that
// says where (or why not).
void save_plot_picture(program_state&);

}  // namespace quorvel::plot
