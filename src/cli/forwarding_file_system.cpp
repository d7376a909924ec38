/*
 * Passes each file operation on to another file system, chosen by path or by open handle. Calls
 * with a path go through where(), which gives the target file system and the path to use there;
 * calls with a handle look it up in handles_, which open_at fills and close empties. Each entry
 * point first takes hold() and keeps its result until it returns, so the lookup and the forwarded
 * call both happen under it.
 */
#include "cli/forwarding_file_system.hpp"

#include <cerrno>

namespace quorvel::cli {

// Returns a copy of the entry, so the pair stays usable after close erases it. An unknown or
// already closed handle gives a null file system, which the callers turn into EBADF.
std::pair<platform::file_system*, platform::file_handle> forwarding_file_system::opened(
    platform::file_handle h) {
  auto it = handles_.find(h);
  if (it == handles_.end()) return {nullptr, -1};
  return it->second;
}

platform::file_status forwarding_file_system::status(const std::filesystem::path& p) {
  auto lock = hold();
  const place at = where(p);
  return at.fs->status(at.path);
}

platform::file_status forwarding_file_system::name_status(const std::filesystem::path& p) {
  auto lock = hold();
  const place at = where(p);
  return at.fs->name_status(at.path);
}

std::vector<std::string> forwarding_file_system::folder_names(const std::filesystem::path& f) {
  auto lock = hold();
  const place at = where(f);
  return at.fs->folder_names(at.path);
}

int forwarding_file_system::read_whole(const std::filesystem::path& p, std::string& bytes) {
  auto lock = hold();
  const place at = where(p);
  return at.fs->read_whole(at.path, bytes);
}

int forwarding_file_system::check_writable(const std::filesystem::path& p) {
  auto lock = hold();
  const place at = where(p);
  return at.fs->check_writable(at.path);
}

int forwarding_file_system::open(const std::filesystem::path& p, platform::open_intent intent,
                                 unsigned permissions, platform::file_handle& handle) {
  auto lock = hold();
  // The work is in open_at, which does not call hold() itself; it changes handles_ and
  // next_handle_, so it relies on its caller for that.
  return open_at(where(p), intent, permissions, handle);
}

int forwarding_file_system::open_at(const place& at, platform::open_intent intent,
                                    unsigned permissions, platform::file_handle& handle) {
  platform::file_handle own = -1;
  // On failure the caller's handle is left untouched and no number is used up.
  if (int err = at.fs->open(at.path, intent, permissions, own)) return err;
  // Callers get a number of this class's own, because two file systems may both hand out, say,
  // handle 3. Numbers only count up, so a closed handle is not given out again here.
  handle = next_handle_++;
  handles_[handle] = {at.fs, own};
  return 0;
}

int forwarding_file_system::write_at(platform::file_handle h, std::string_view bytes,
                                     std::int64_t offset) {
  auto lock = hold();
  auto [fs, own] = opened(h);
  // The inner file system must be given own, its own handle, and not h, which means nothing to it.
  return fs ? fs->write_at(own, bytes, offset) : EBADF;
}

int forwarding_file_system::read_at(platform::file_handle h, std::int64_t offset, std::size_t n,
                                    std::string& bytes) {
  auto lock = hold();
  auto [fs, own] = opened(h);
  return fs ? fs->read_at(own, offset, n, bytes) : EBADF;
}

int forwarding_file_system::read_into(platform::file_handle h, std::int64_t offset, char* into,
                                      std::size_t n, std::size_t& got) {
  auto lock = hold();
  auto [fs, own] = opened(h);
  // Cleared before the lookup, so a bad handle reports no bytes read along with EBADF.
  got = 0;
  return fs ? fs->read_into(own, offset, into, n, got) : EBADF;
}

int forwarding_file_system::truncate(platform::file_handle h, std::uintmax_t size) {
  auto lock = hold();
  auto [fs, own] = opened(h);
  return fs ? fs->truncate(own, size) : EBADF;
}

int forwarding_file_system::set_permissions(platform::file_handle h, unsigned permissions) {
  auto lock = hold();
  auto [fs, own] = opened(h);
  return fs ? fs->set_permissions(own, permissions) : EBADF;
}

int forwarding_file_system::set_owner(platform::file_handle h, unsigned owner, unsigned group) {
  auto lock = hold();
  auto [fs, own] = opened(h);
  return fs ? fs->set_owner(own, owner, group) : EBADF;
}

int forwarding_file_system::sync(platform::file_handle h) {
  auto lock = hold();
  auto [fs, own] = opened(h);
  return fs ? fs->sync(own) : EBADF;
}

int forwarding_file_system::close(platform::file_handle h) {
  auto lock = hold();
  auto [fs, own] = opened(h);
  if (!fs) return EBADF;
  // The entry goes before the inner close and whatever that returns, so after an error the handle
  // is gone and a second close gives EBADF.
  handles_.erase(h);
  return fs->close(own);
}

int forwarding_file_system::rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) {
  auto lock = hold();
  const place a = where(from), b = where(to);
  // A rename cannot cross file systems, so two different targets give EXDEV, the error POSIX uses
  // for this, and neither one is touched. A caller that wants the move must copy instead.
  if (a.fs != b.fs) return EXDEV;
  return a.fs->rename(a.path, b.path);
}

int forwarding_file_system::exchange(const std::filesystem::path& first,
                                     const std::filesystem::path& second) {
  auto lock = hold();
  const place a = where(first), b = where(second);
  // The same rule as for rename: both names must lie in one file system to be swapped in one step.
  if (a.fs != b.fs) return EXDEV;
  return a.fs->exchange(a.path, b.path);
}
int forwarding_file_system::rename_new(const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
  auto lock = hold();
  const place a = where(from), b = where(to);
  if (a.fs != b.fs) return EXDEV;
  return a.fs->rename_new(a.path, b.path);
}

int forwarding_file_system::remove(const std::filesystem::path& p) {
  auto lock = hold();
  const place at = where(p);
  return at.fs->remove(at.path);
}

std::string serialized_file_system::temporary_tag() {
  // There is no path or handle to choose by here, so the call goes straight to inner_, still under
  // hold().
  auto lock = hold();
  return inner_.temporary_tag();
}

}  // namespace quorvel::cli
