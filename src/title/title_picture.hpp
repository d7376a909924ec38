#pragma once
// The title picture shown at start-up: a GIF87a file drawn in the 320x200
// 256-colour mode.

#include <filesystem>
#include <optional>
#include <string_view>

namespace quorvel {
struct program_state;
}

namespace quorvel::title {

// Draws the picture of the named file. The four format errors print their
// message on the text screen and end the program with status 0 (they throw
// platform::program_exit{0}).
void show_title_picture(program_state&, std::string_view file_name);

// Start-up's picture: "title.gif" of the current folder when there is one,
// else the picture installed with the program; no file is created.
void show_start_up_title(program_state&);

// The title picture installed with the program, when it can be found.
std::optional<std::filesystem::path> installed_title_picture();

}  // namespace quorvel::title
