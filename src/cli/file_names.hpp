#pragma once
// The parts of a path that the command line's naming rules work on:
//
//   file_name_of("../jobs/site.pts") -> "site.pts"     folder_of(...) -> "../jobs/"
//   before_first_dot("a.b.pts")      -> "a"            before_last_dot("a.b.pts") -> "a.b"
//   in_folder("out", "site.pts")     -> "out/site.pts" in_folder("", "site.pts") -> "site.pts"

#include <string>
#include <string_view>

namespace quorvel::cli {

std::string file_name_of(std::string_view path);
// The folder part with its "/", or "" for a name in the current folder.
std::string folder_of(std::string_view path);
std::string before_first_dot(std::string_view name);
std::string before_last_dot(std::string_view name);
bool has_extension(std::string_view path);
std::string in_folder(std::string_view folder, std::string_view name);

}  // namespace quorvel::cli
