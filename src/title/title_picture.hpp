#pragma once
// The title picture shown at start-up: a GIF87a file drawn in the 320x200
// 256-colour mode.

#include <filesystem>
#include <optional>
#include <string_view>

#include "dialog/program_state.hpp"

namespace quorvel::title {

// Draws the picture of the named file (read whole, then closed) and returns
// with the display in 320x200 mode. A missing or unreadable file, and the
// four format errors, print their message on the text screen and end the
// program with status 0 (through dialog::end_program):
// "Not a GIF87a file.", "Bad screen descriptor.", "Unknown extension type.",
// "Can't handle local colormaps.". A file that is only damaged inside its
// picture data shows what could be drawn.
void show_title_picture(dialog::program_state&, std::string_view file_name);

// Start-up's picture: "title.gif" of the current folder (in any case) when
// there is one, else the picture installed with the program; no file is
// created. With neither, the program ends with "Not a GIF87a file.".
void show_start_up_title(dialog::program_state&);
void show_start_up_title(dialog::program_state&,
                         const std::optional<std::filesystem::path>& installed);

// The title picture installed with the program, when it can be found: in
// the data folder it was installed to, in share/quorvel beside the folder
// of the program, or in the source tree it was built from.
std::optional<std::filesystem::path> installed_title_picture();

}  // namespace quorvel::title
