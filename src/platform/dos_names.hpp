#pragma once
// File names as DOS saw them: not case-sensitive. "site.DXF" typed or formed
// by the program finds the user's "Site.dxf".

#include <filesystem>
#include <optional>
#include <string_view>

namespace quorvel::platform {

// An existing file for the name: the exact name when it exists, otherwise the
// one directory entry whose name matches it ignoring case (the first in byte
// order if there are several). Nothing when none exists.
std::optional<std::filesystem::path> find_existing(std::string_view name);

// The path to create a file of this name at: an existing match (it is
// replaced), else the name exactly as formed.
std::filesystem::path path_for_create(std::string_view name);

}  // namespace quorvel::platform
