#pragma once
// A plain-text copy of the text screen, for the "[P][Enter] to print screen"
// answer: rows 1 to 25 with trailing blanks removed, after a rule of 62 "-",
// appended to a file so that copies collect one after another.

#include <optional>
#include <string_view>

#include "platform/display.hpp"
#include "textio/disk.hpp"
#include "textio/file_error.hpp"

namespace quorvel::stakeout {

inline constexpr std::string_view screen_copy_name = "screen.prn";

// Appended whole or not at all: the failure, when the file is as it was.
std::optional<textio::file_error> append_screen_copy(textio::disk&, const platform::text_screen&,
                                                     std::string_view file_name);

}  // namespace quorvel::stakeout
