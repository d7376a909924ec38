#include "platform/dos_names.hpp"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace quorvel::platform {

namespace {

std::optional<std::filesystem::path> find_ignoring_case(file_system& fs,
                                                        const std::filesystem::path& wanted) {
  std::filesystem::path folder = wanted.parent_path();
  std::string leaf = wanted.filename().string();
  if (leaf.empty()) return std::nullopt;
  std::vector<std::string> matches;
  for (std::string& name : fs.folder_names(folder))
    if (same_name_ignoring_case(name, leaf)) matches.push_back(std::move(name));
  if (matches.empty()) return std::nullopt;
  std::sort(matches.begin(), matches.end());
  return folder / matches.front();
}

}  // namespace

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

std::optional<std::filesystem::path> find_existing(file_system& fs, std::string_view name,
                                                   file_status& status) {
  status = {};
  if (name.empty()) return std::nullopt;
  std::filesystem::path wanted{std::string(name)};
  status = fs.status(wanted);
  if (status.known || (status.error_number != ENOENT && status.error_number != ENOTDIR))
    return wanted;
  // A dangling link is a name that exists.
  if (fs.name_exists(wanted)) return wanted;
  auto found = find_ignoring_case(fs, wanted);
  if (found) status = fs.status(*found);
  return found;
}

std::optional<std::filesystem::path> find_existing(file_system& fs, std::string_view name) {
  file_status ignored;
  return find_existing(fs, name, ignored);
}

std::filesystem::path path_for_create(file_system& fs, std::string_view name) {
  if (auto existing = find_existing(fs, name)) return *existing;
  return std::filesystem::path{std::string(name)};
}

std::optional<std::filesystem::path> find_existing(std::string_view name, file_status& status) {
  real_file_system fs;
  return find_existing(fs, name, status);
}

std::optional<std::filesystem::path> find_existing(std::string_view name) {
  real_file_system fs;
  return find_existing(fs, name);
}

std::filesystem::path path_for_create(std::string_view name) {
  real_file_system fs;
  return path_for_create(fs, name);
}

file_status status_of(const std::filesystem::path& path) { return real_file_system().status(path); }

}  // namespace quorvel::platform
