/*
 * Both look-ups take the lock and then go through listed, which asks the inner file system for a
 * folder once and afterwards answers from what it kept.
 */
#include "cli/indexed_file_system.hpp"

#include "platform/dos_names.hpp"

namespace quorvel::cli {

const indexed_file_system::listing& indexed_file_system::listed(
    const std::filesystem::path& folder) {
  // The path is normalized as text: a/./b and a/b share one entry, but links are not followed.
  const std::string key = folder.lexically_normal().string();
  auto it = folders_.find(key);
  if (it != folders_.end()) return it->second;
  listing l;
  l.names = inner_.folder_names(folder);
  for (const std::string& name : l.names) l.by_key[platform::name_key(name)].push_back(name);
  // A map's entries do not move, so the reference stays good after later insertions.
  return folders_.emplace(key, std::move(l)).first->second;
}

std::vector<std::string> indexed_file_system::folder_names(const std::filesystem::path& folder) {
  std::lock_guard lock(mutex_);
  return listed(folder).names;
}

std::vector<std::string> indexed_file_system::names_like(const std::filesystem::path& folder,
                                                         std::string_view name) {
  std::lock_guard lock(mutex_);
  const listing& l = listed(folder);
  auto it = l.by_key.find(platform::name_key(name));
  return it == l.by_key.end() ? std::vector<std::string>() : it->second;
}

}  // namespace quorvel::cli
