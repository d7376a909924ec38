/*
 * Splits and joins paths as plain text, with "/" as the only separator and no look at the disk.
 */
#include "cli/file_names.hpp"

namespace quorvel::cli {

std::string file_name_of(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string folder_of(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// Without a dot, find gives npos and substr keeps the whole name.
std::string before_first_dot(std::string_view name) {
  return std::string(name.substr(0, name.find('.')));
}

// A name whose only dot comes first, such as ".pts", gives an empty string.
std::string before_last_dot(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// Only the file name is searched, so the dots of "../jobs/site" do not count.
bool has_extension(std::string_view path) {
  return file_name_of(path).find('.') != std::string::npos;
}

std::string in_folder(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string path(folder);
  if (path.back() != '/') path += '/';
  return path + std::string(name);
}

}  // namespace quorvel::cli
