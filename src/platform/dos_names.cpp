/*
 * Finds the file a typed name means when its letter case may differ from the name on disk. The
 * name is tried as typed first, and only when nothing is there is its directory searched for names
 * whose folded form is equal. A single match is taken, while several are handed back as candidates
 * for the caller to choose from. The other helpers compare, upper-case and split names without
 * touching the disk.
 */
#include "platform/dos_names.hpp"

#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace quorvel::platform {

namespace {

bool is_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool is_utf8(std::string_view s) {
  return g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr);
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Takes ownership of a GLib string: it is freed with g_free even if the copy throws, and null
// gives an empty string.
std::string taken(gchar* text) {
  std::unique_ptr<gchar, decltype(&g_free)> owner(text, g_free);
  return text ? std::string(text) : std::string();
}

// The form two names are compared in: ASCII letters lowered, other UTF-8
// case-folded, other bytes as they are (nothing when the name is no UTF-8).
std::optional<std::string> folded(std::string_view name) {
  if (is_ascii(name)) {
    std::string out(name);
    for (char& c : out) c = ascii_lower(c);
    return out;
  }
  if (!is_utf8(name)) return std::nullopt;
  return taken(g_utf8_casefold(name.data(), static_cast<gssize>(name.size())));
}

std::vector<std::string> matches_ignoring_case(file_system& fs,
                                               const std::filesystem::path& wanted) {
  std::vector<std::string> matches;
  std::string leaf = wanted.filename().string();
  std::optional<std::string> key = folded(leaf);
  // A name ending in "/" has an empty leaf, and one that is not UTF-8 has no key; neither is
  // searched for.
  if (leaf.empty() || !key) return matches;
  for (std::string& name : fs.names_like(wanted.parent_path(), leaf))
    if (folded(name) == key) matches.push_back(std::move(name));
  // Sorted so that the candidates do not depend on the directory's order.
  std::sort(matches.begin(), matches.end());
  return matches;
}

}  // namespace

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  if (a == b) return true;
  std::optional<std::string> fa = folded(a);
  // The test of fa matters: two names without a folded form would otherwise compare equal as empty
  // optionals.
  return fa && fa == folded(b);
}

std::string name_key(std::string_view name) { return folded(name).value_or(std::string(name)); }

std::string upper_case_name(std::string_view name) {
  if (!is_ascii(name) && is_utf8(name))
    return taken(g_utf8_strup(name.data(), static_cast<gssize>(name.size())));
  std::string out(name);
  for (char& c : out) c = ascii_upper(c);
  return out;
}

std::string_view own_name(std::string_view typed) {
  // "jobs/a.pts" gives "a.pts", and "jobs/" gives an empty name.
  const std::size_t slash = typed.find_last_of('/');
  return slash == std::string_view::npos ? typed : typed.substr(slash + 1);
}

bool has_base_name(std::string_view typed) {
  const std::string_view own = own_name(typed);
  // An extension alone, such as ".pts", has no base name, nor has "..".
  return !own.empty() && own.front() != '.';
}

name_match match_name(file_system& fs, std::string_view name) {
  name_match m;
  if (name.empty()) return m;
  std::filesystem::path wanted{std::string(name)};
  m.status = fs.status(wanted);
  // A dangling link is a name that exists.
  if (m.status.known || (m.status.error_number != ENOENT && m.status.error_number != ENOTDIR) ||
      fs.name_exists(wanted)) {
    // An error such as EACCES also lands here: the name is kept as typed, with its error, and no
    // other spelling is tried.
    m.found = wanted;
    return m;
  }
  std::vector<std::string> matches = matches_ignoring_case(fs, wanted);
  if (matches.size() == 1) {
    m.found = wanted.parent_path() / matches.front();
    m.status = fs.status(*m.found);
  } else if (matches.size() > 1) {
    m.candidates = std::move(matches);
  }
  return m;
}

std::optional<std::filesystem::path> find_existing(file_system& fs, std::string_view name,
                                                   file_status& status) {
  name_match m = match_name(fs, name);
  status = m.found ? m.status : file_status{};
  // Several candidates count as not found here, just like none.
  if (!m.found) status.error_number = ENOENT;
  return m.found;
}

std::optional<std::filesystem::path> find_existing(file_system& fs, std::string_view name) {
  file_status ignored;
  return find_existing(fs, name, ignored);
}

}  // namespace quorvel::platform
