#include "platform/dos_names.hpp"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace quorvel::platform {

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

std::optional<std::filesystem::path> find_ignoring_case(const std::filesystem::path& wanted) {
  std::filesystem::path folder = wanted.parent_path();
  std::string leaf = wanted.filename().string();
  if (leaf.empty()) return std::nullopt;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
  std::vector<std::string> matches;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (same_ignoring_case(name, leaf)) matches.push_back(name);
  }
  if (matches.empty()) return std::nullopt;
  std::sort(matches.begin(), matches.end());
  return folder / matches.front();
}

}  // namespace

std::optional<std::filesystem::path> find_existing(std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::filesystem::path wanted{std::string(name)};
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(wanted, ec))) return wanted;
  return find_ignoring_case(wanted);
}

std::filesystem::path path_for_create(std::string_view name) {
  if (auto existing = find_existing(name)) return *existing;
  return std::filesystem::path{std::string(name)};
}

}  // namespace quorvel::platform
