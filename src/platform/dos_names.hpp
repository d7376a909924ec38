#pragma once
// File names as DOS saw them: not case-sensitive. "site.DXF" typed or formed
// by the program finds the user's "Site.dxf".
//
// A name costs one look-up when it exists as typed; the folder is scanned
// for a match ignoring case only when it does not.

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/file_system.hpp"

namespace quorvel::platform {

// An existing file for the name: the exact name when it exists (a dangling
// link included), otherwise the one folder entry whose name matches it
// ignoring case (the first in byte order if there are several). Nothing when
// none exists. status is what was found, its links followed.
std::optional<std::filesystem::path> find_existing(file_system&, std::string_view name,
                                                   file_status& status);
std::optional<std::filesystem::path> find_existing(file_system&, std::string_view name);

// The path to create a file of this name at: an existing match (it is
// replaced), else the name exactly as formed.
std::filesystem::path path_for_create(file_system&, std::string_view name);

// On the system's own file system. (Being replaced by the forms above.)
std::optional<std::filesystem::path> find_existing(std::string_view name, file_status& status);
std::optional<std::filesystem::path> find_existing(std::string_view name);
std::filesystem::path path_for_create(std::string_view name);
file_status status_of(const std::filesystem::path& path);

// Names compared as DOS compares them: ASCII letters ignoring case.
bool same_name_ignoring_case(std::string_view a, std::string_view b);

}  // namespace quorvel::platform
