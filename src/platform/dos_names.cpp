/*
 * Finds files by name, first exactly as given and then by scanning the folder for a name that
 * differs only in ASCII case. find_existing drives the search and hands back the status along with
 * the path; path_for_create builds on it so that a new file reuses an existing spelling. Failures
 * come back as an empty result or an error number.
 */
#include "platform/dos_names.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace quorvel::platform {

namespace {

std::optional<std::filesystem::path> find_ignoring_case(const std::filesystem::path& wanted) {
  std::filesystem::path folder = wanted.parent_path();
  std::string leaf = wanted.filename().string();
  if (leaf.empty()) return std::nullopt;
  std::error_code ec;
  // A folder that cannot be opened sets ec and simply yields no match. Only the last part of the
  // path is matched ignoring case; the folder must exist as spelled.
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
  std::vector<std::string> matches;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (same_name_ignoring_case(name, leaf)) matches.push_back(name);
  }
  if (matches.empty()) return std::nullopt;
  // Directory order is unspecified, so sorting makes the choice repeatable: "SITE.dxf" wins over
  // "Site.dxf".
  std::sort(matches.begin(), matches.end());
  return folder / matches.front();
}

file_status from_stat(const struct stat& st) {
  file_status s;
  s.known = true;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.mode = static_cast<unsigned>(st.st_mode);
  s.size = static_cast<std::uintmax_t>(st.st_size);
  s.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

}  // namespace

bool file_status::is_folder() const { return known && S_ISDIR(mode); }

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

file_status status_of(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return from_stat(st);
  file_status s;
  s.error_number = errno;
  return s;
}

std::optional<std::filesystem::path> find_existing(std::string_view name, file_status& status) {
  status = {};
  if (name.empty()) return std::nullopt;
  std::filesystem::path wanted{std::string(name)};
  status = status_of(wanted);
  // Other errors, such as a denied permission, do not show that the name is absent, so it is
  // returned unscanned, with the reason left in status.
  if (status.known || (status.error_number != ENOENT && status.error_number != ENOTDIR))
    return wanted;
  // A dangling link is a name that exists.
  struct stat st {};
  if (::lstat(wanted.c_str(), &st) == 0) return wanted;
  auto found = find_ignoring_case(wanted);
  if (found) status = status_of(*found);
  return found;
}

std::optional<std::filesystem::path> find_existing(std::string_view name) {
  file_status ignored;
  return find_existing(name, ignored);
}

std::filesystem::path path_for_create(std::string_view name) {
  if (auto existing = find_existing(name)) return *existing;
  return std::filesystem::path{std::string(name)};
}

}  // namespace quorvel::platform
