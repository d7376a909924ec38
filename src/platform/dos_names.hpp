#pragma once
// File names as DOS saw them: not case-sensitive. "site.DXF" typed or formed
// by the program finds the user's "Site.dxf".
//
// A name costs one look-up when it exists as typed; the folder is scanned
// for a match ignoring case only when it does not.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace quorvel::platform {

// What the file system says of an existing file, its symbolic links
// followed: the device and inode tell two names of one file apart.
struct file_status {
  bool known = false;  // false: the name is a dangling link, or stat failed
  std::uint64_t device = 0, inode = 0;
  unsigned mode = 0;  // type and permission bits (st_mode)
  std::uintmax_t size = 0;
  std::int64_t modified_ns = 0;
  int error_number = 0;  // why stat failed, when not known
  bool is_folder() const;
};

// The status of a path, its links followed.
file_status status_of(const std::filesystem::path& path);

// An existing file for the name: the exact name when it exists, otherwise the
// one directory entry whose name matches it ignoring case (the first in byte
// order if there are several). Nothing when none exists.
std::optional<std::filesystem::path> find_existing(std::string_view name);
// The same, with the status of what was found.
std::optional<std::filesystem::path> find_existing(std::string_view name, file_status& status);

// The path to create a file of this name at: an existing match (it is
// replaced), else the name exactly as formed.
std::filesystem::path path_for_create(std::string_view name);

// Names compared as DOS compares them: ASCII letters ignoring case.
bool same_name_ignoring_case(std::string_view a, std::string_view b);

}  // namespace quorvel::platform
