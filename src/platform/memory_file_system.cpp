/*
 * A whole file system is held in memory as two tables: names_ leads from a normalised path to a
 * node, and handles_ from an open handle to a node with its position and rights. Nodes are shared,
 * so hard links are several names of one node, and an open file outlives the removal of its name.
 * Each path goes through key before it is looked up, and find then follows links or stops at the
 * name itself. The add_ and set_ methods arrange a state directly, while the primitives check it
 * and answer with errno values.
 */
#include "platform/memory_file_system.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace quorvel::platform {

namespace {

// Ends the chase when links lead round in a ring: eight are followed, and a ninth counts as
// leading nowhere.
constexpr int link_depth_limit = 8;

// "jobs/a.pts" gives "jobs"; a name without a slash gives "", the key of the current folder.
std::string parent_of(const std::string& key) {
  auto slash = key.rfind('/');
  return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

}  // namespace

// A path as the key of its name: relative, normalised, with "/" between
// its parts ("./a//b" -> "a/b", "" the current folder).
std::string memory_file_system::key(const std::filesystem::path& path) {
  // Slashes at both ends are dropped as well, so "/jobs/" and "jobs" are one name.
  std::string k = path.lexically_normal().generic_string();
  while (!k.empty() && k.front() == '/') k.erase(0, 1);
  if (k.starts_with("./")) k.erase(0, 2);
  if (k == ".") k.clear();
  while (!k.empty() && k.back() == '/') k.pop_back();
  return k;
}

std::shared_ptr<memory_file_system::node> memory_file_system::find(const std::string& k,
                                                                   bool follow_links,
                                                                   int depth) const {
  // The current folder has no node, so callers that accept it must test for the empty key
  // themselves, as status_of_name and check_parent do.
  if (k.empty()) return nullptr;
  auto it = names_.find(k);
  if (it == names_.end()) return nullptr;
  if (follow_links && it->second->kind == node_kind::link) {
    if (depth >= link_depth_limit) return nullptr;
    // The target is looked up from the top of the names, whatever folder the link is in. A
    // dangling link ends as nullptr.
    return find(key(it->second->target), true, depth + 1);
  }
  return it->second;
}

std::shared_ptr<memory_file_system::node> memory_file_system::make(node_kind kind) {
  auto n = std::make_shared<node>();
  n->kind = kind;
  // Hard links share the node and with it this number, which is how two names of one file are
  // recognised.
  n->inode = next_inode_++;
  touch(*n);
  return n;
}

// Tells whether a name may be made at k: its folder must exist (ENOENT), be a folder (ENOTDIR) and
// not be marked read-only (EACCES). The current folder needs no entry but can be marked too.
int memory_file_system::check_parent(const std::string& k) const {
  std::string parent = parent_of(k);
  if (!parent.empty()) {
    auto folder = find(parent, true);
    if (!folder) return ENOENT;
    if (folder->kind != node_kind::folder) return ENOTDIR;
  }
  if (read_only_folders_.count(parent)) return EACCES;
  return 0;
}

// Bytes taken up, each node counted once however many names and handles lead to it. A removed file
// that is still open goes on taking room until its last handle is closed.
std::size_t memory_file_system::used() const {
  std::set<const node*> counted;
  std::size_t total = 0;
  for (const auto& [name, n] : names_)
    if (counted.insert(n.get()).second) total += n->bytes.size();
  for (const auto& [h, f] : handles_)
    if (counted.insert(f.file.get()).second) total += f.file->bytes.size();
  return total;
}

// Replaces what the name held, without checking the folder or the capacity. No entry is made for
// the folder: unless add_folder adds it, creating another file there through open gives ENOENT.
void memory_file_system::add_file(std::string_view path, std::string_view bytes,
                                  unsigned permissions) {
  auto n = make(node_kind::file);
  n->bytes = std::string(bytes);
  n->permissions = permissions;
  names_[key(std::string(path))] = n;
}

void memory_file_system::add_folder(std::string_view path) {
  names_[key(std::string(path))] = make(node_kind::folder);
}

void memory_file_system::add_device(std::string_view path) {
  names_[key(std::string(path))] = make(node_kind::device);
}

void memory_file_system::add_symlink(std::string_view path, std::string_view target) {
  auto n = make(node_kind::link);
  n->target = std::string(target);
  names_[key(std::string(path))] = n;
}

// Both names then share bytes, permissions and owner. A symbolic link is shared as a link, and a
// missing existing name adds nothing.
void memory_file_system::add_hard_link(std::string_view path, std::string_view existing) {
  if (auto n = find(key(std::string(existing)), false)) names_[key(std::string(path))] = n;
}

// Links are followed. A missing name, a folder or a device gives nullopt, so an empty file can be
// told from none; the unreadable mark is not heeded here.
std::optional<std::string> memory_file_system::contents(std::string_view path) const {
  auto n = find(key(std::string(path)), true);
  if (!n || n->kind != node_kind::file) return std::nullopt;
  return n->bytes;
}

std::vector<std::string> memory_file_system::all_names() const {
  std::vector<std::string> names;
  for (const auto& [name, n] : names_) names.push_back(name);
  return names;
}

// The limit is tested when write_at would make a file grow; files put in by add_file count towards
// it but are not refused.
void memory_file_system::set_capacity(std::size_t bytes) { capacity_ = bytes; }

// Guards only names directly in the folder: with "jobs" marked, "jobs/a.pts" cannot be created or
// removed, but "jobs/old/a.pts" can. Existing files there may still be written.
void memory_file_system::set_read_only_folder(std::string_view folder, bool read_only) {
  if (read_only)
    read_only_folders_.insert(key(std::string(folder)));
  else
    read_only_folders_.erase(key(std::string(folder)));
}

// The mark sits on the node, so it holds under every hard link and after a rename. A missing path
// is ignored.
void memory_file_system::set_unreadable(std::string_view path) {
  if (auto n = find(key(std::string(path)), true)) n->unreadable = true;
}

file_status memory_file_system::status_of_name(const std::filesystem::path& path,
                                               bool follow_links) const {
  file_status s;
  std::string k = key(path);
  // The current folder always exists, though it has no entry in names_.
  if (k.empty()) {
    s.known = true;
    s.mode = S_IFDIR | 0755;
    return s;
  }
  auto n = find(k, follow_links);
  if (!n) {
    s.error_number = ENOENT;
    return s;
  }
  s.known = true;
  s.device = 1;
  s.inode = n->inode;
  s.owner = n->owner;
  s.group = n->group;
  // As lstat does, a link gives the length of its target as its size.
  s.size = n->kind == node_kind::link ? n->target.size() : n->bytes.size();
  s.modified_ns = n->modified;
  switch (n->kind) {
    case node_kind::file: s.mode = S_IFREG | n->permissions; break;
    // The bits are fixed, so a folder marked read-only shows it only in the errors of later calls.
    case node_kind::folder: s.mode = S_IFDIR | 0755; break;
    case node_kind::device: s.mode = S_IFCHR | 0666; break;
    case node_kind::link: s.mode = S_IFLNK | 0777; break;
  }
  return s;
}

file_status memory_file_system::status(const std::filesystem::path& path) {
  return status_of_name(path, true);
}

file_status memory_file_system::name_status(const std::filesystem::path& path) {
  return status_of_name(path, false);
}

std::vector<std::string> memory_file_system::folder_names(const std::filesystem::path& folder) {
  std::string k = key(folder);
  std::vector<std::string> names;
  // Only direct children count: for "jobs", "jobs/a.pts" gives "a.pts", while "jobs/old/b.pts"
  // belongs to "jobs/old" and is left out.
  for (const auto& [name, n] : names_)
    if (parent_of(name) == k) names.push_back(k.empty() ? name : name.substr(k.size() + 1));
  return names;
}

int memory_file_system::read_whole(const std::filesystem::path& path, std::string& bytes) {
  auto n = find(key(path), true);
  if (!n) return ENOENT;
  if (n->kind == node_kind::folder) return EISDIR;
  if (n->unreadable) return EACCES;
  bytes = n->bytes;
  return 0;
}

int memory_file_system::check_writable(const std::filesystem::path& path) {
  auto n = find(key(path), true);
  if (!n) return ENOENT;
  if (n->kind == node_kind::folder) return EISDIR;
  // Only the owner's write bit decides; who owns the file is not considered.
  return (n->permissions & 0200) ? 0 : EACCES;
}

// Finds or makes the node, then gives out a handle that shares it. On an error neither the handle
// nor the tables change.
int memory_file_system::open(const std::filesystem::path& path, open_intent intent,
                             unsigned permissions, file_handle& handle) {
  std::string k = key(path);
  auto n = find(k, true);
  open_file f;
  switch (intent) {
    case open_intent::create_new:
    case open_intent::create_temporary:
    case open_intent::create_new_update: {
      // Looks at the name itself, so even a dangling link counts as taken.
      if (find(k, false)) return EEXIST;
      if (int err = check_parent(k)) return err;
      n = make(node_kind::file);
      n->permissions = permissions & 0777;
      names_[k] = n;
      f.readable = intent != open_intent::create_new;
      break;
    }
    case open_intent::write_existing:
    case open_intent::update_existing:
      if (!n) return ENOENT;
      if (n->kind == node_kind::folder) return EISDIR;
      if (!(n->permissions & 0200)) return EACCES;
      f.readable = intent == open_intent::update_existing;
      break;
    case open_intent::write_device:
      if (!n) return ENOENT;
      if (n->kind != node_kind::device) return ENXIO;
      break;
    case open_intent::read_existing:
      if (!n) return ENOENT;
      if (n->kind == node_kind::folder) return EISDIR;
      if (n->unreadable) return EACCES;
      f.readable = true;
      break;
  }
  f.file = n;
  // Numbers go up and are not reused, so a closed handle gives EBADF instead of reaching another
  // file.
  handle = next_handle_++;
  handles_[handle] = std::move(f);
  return 0;
}

int memory_file_system::write_at(file_handle handle, std::string_view bytes, std::int64_t offset) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return EBADF;
  open_file& f = it->second;
  node& n = *f.file;
  if (n.kind == node_kind::device) return 0;  // a device takes everything
  std::size_t at =
      offset < 0 ? static_cast<std::size_t>(f.position) : static_cast<std::size_t>(offset);
  std::size_t end = at + bytes.size();
  // Only growth needs room. With capacity 10 and 8 bytes used, writing 6 bytes at offset 2 of a
  // 4-byte file needs 4 more, and 12 is too many; 3 bytes there need 1 and fit.
  if (capacity_ && end > n.bytes.size() && used() + (end - n.bytes.size()) > *capacity_) {
    // As a full disk does: what fits is written, then the write fails.
    std::size_t room = *capacity_ > used() ? *capacity_ - used() : 0;
    if (n.bytes.size() < at) n.bytes.resize(std::min(at, n.bytes.size() + room), '\0');
    return ENOSPC;
  }
  // A write past the end fills the gap with zero bytes: "x" at offset 4 of a 2-byte file makes it
  // 5 long.
  if (n.bytes.size() < end) n.bytes.resize(end, '\0');
  n.bytes.replace(at, bytes.size(), bytes);
  // Only a write at offset -1 moves the position; one at a given offset leaves it alone.
  if (offset < 0) f.position = static_cast<std::int64_t>(end);
  touch(n);
  return 0;
}

int memory_file_system::read_at(file_handle handle, std::int64_t offset, std::size_t count,
                                std::string& bytes) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return EBADF;
  if (!it->second.readable) return EBADF;
  const std::string& all = it->second.file->bytes;
  auto from = static_cast<std::size_t>(offset);
  // Reading at or past the end succeeds with no bytes. In a 10-byte file, 4 bytes from offset 8
  // give 2.
  bytes = from < all.size() ? all.substr(from, count) : std::string();
  return 0;
}

int memory_file_system::truncate(file_handle handle, std::uintmax_t size) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return EBADF;
  // Also lengthens a file, with zero bytes. The handle's position stays where it was.
  it->second.file->bytes.resize(static_cast<std::size_t>(size), '\0');
  touch(*it->second.file);
  return 0;
}

int memory_file_system::set_permissions(file_handle handle, unsigned permissions) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return EBADF;
  // Changes the node, so all its names see it. Handles already open keep the rights they were
  // given.
  it->second.file->permissions = permissions & 0777;
  return 0;
}

int memory_file_system::set_owner(file_handle handle, unsigned owner, unsigned group) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return EBADF;
  it->second.file->owner = owner;
  it->second.file->group = group;
  return 0;
}

// Closing twice gives EBADF. If no name is left, the last close frees the file's bytes.
int memory_file_system::close(file_handle handle) { return handles_.erase(handle) ? 0 : EBADF; }

int memory_file_system::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::string a = key(from), b = key(to);
  auto it = names_.find(a);
  if (it == names_.end()) return ENOENT;
  // All checks come before the first change, so a failed rename leaves both names as they were.
  if (int err = check_parent(b)) return err;
  if (auto there = find(b, false); there && there->kind == node_kind::folder) return EISDIR;
  // The node is kept before its entry is erased, and stored only afterwards, so renaming a name to
  // itself does not lose it. The inode and open handles go with the node.
  auto n = it->second;
  names_.erase(it);
  names_[b] = n;
  return 0;
}

int memory_file_system::exchange(const std::filesystem::path& a, const std::filesystem::path& b) {
  auto first = names_.find(key(a)), second = names_.find(key(b));
  if (first == names_.end() || second == names_.end()) return ENOENT;
  // Only the nodes change places, so both names exist throughout and each inode moves to the other
  // name.
  std::swap(first->second, second->second);
  return 0;
}
int memory_file_system::rename_new(const std::filesystem::path& from,
                                   const std::filesystem::path& to) {
  if (!names_.count(key(from))) return ENOENT;
  // Anything at the new name refuses the move, a dangling link or the same name included.
  if (find(key(to), false)) return EEXIST;
  return rename(from, to);
}

int memory_file_system::remove(const std::filesystem::path& path) {
  std::string k = key(path);
  auto it = names_.find(k);
  if (it == names_.end()) return ENOENT;
  if (it->second->kind == node_kind::folder) return EISDIR;
  if (read_only_folders_.count(parent_of(k))) return EACCES;
  // Takes away the name alone: a link's target, other hard links and open handles keep their
  // nodes.
  names_.erase(it);
  return 0;
}

}  // namespace quorvel::platform
