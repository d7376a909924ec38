/*
 * Passes calls on to one inner file system while holding one mutex, so that calls from several
 * threads reach it one at a time. Arguments and results go through unchanged. The lock covers a
 * single call: when a caller checks a name and then opens or renames it, another thread's call can
 * fall between the two.
 */
#include "cli/serialized_file_system.hpp"

namespace quorvel::cli {

platform::file_status serialized_file_system::status(const std::filesystem::path& p) {
  std::lock_guard lock(mutex_);
  // The result is made before the guard lets go, and the guard also lets go if the inner call
  // throws.
  return inner_.status(p);
}

bool serialized_file_system::name_exists(const std::filesystem::path& p) {
  std::lock_guard lock(mutex_);
  return inner_.name_exists(p);
}

std::filesystem::path serialized_file_system::link_target(const std::filesystem::path& p) {
  std::lock_guard lock(mutex_);
  return inner_.link_target(p);
}

std::vector<std::string> serialized_file_system::folder_names(const std::filesystem::path& folder) {
  std::lock_guard lock(mutex_);
  return inner_.folder_names(folder);
}

int serialized_file_system::read_whole(const std::filesystem::path& p, std::string& bytes) {
  std::lock_guard lock(mutex_);
  return inner_.read_whole(p, bytes);
}

int serialized_file_system::check_writable(const std::filesystem::path& p) {
  std::lock_guard lock(mutex_);
  return inner_.check_writable(p);
}

int serialized_file_system::open(const std::filesystem::path& p, platform::open_intent intent,
                                 unsigned permissions, platform::file_handle& h) {
  // The lock ends with this call, not with the handle, so other threads' calls may run while the
  // file is open.
  std::lock_guard lock(mutex_);
  return inner_.open(p, intent, permissions, h);
}

int serialized_file_system::write_at(platform::file_handle h, std::string_view bytes,
                                     std::int64_t offset) {
  std::lock_guard lock(mutex_);
  return inner_.write_at(h, bytes, offset);
}

int serialized_file_system::read_at(platform::file_handle h, std::int64_t offset, std::size_t n,
                                    std::string& bytes) {
  std::lock_guard lock(mutex_);
  return inner_.read_at(h, offset, n, bytes);
}

int serialized_file_system::truncate(platform::file_handle h, std::uintmax_t size) {
  std::lock_guard lock(mutex_);
  return inner_.truncate(h, size);
}

int serialized_file_system::set_permissions(platform::file_handle h, unsigned permissions) {
  std::lock_guard lock(mutex_);
  return inner_.set_permissions(h, permissions);
}

int serialized_file_system::close(platform::file_handle h) {
  std::lock_guard lock(mutex_);
  return inner_.close(h);
}

int serialized_file_system::rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) {
  std::lock_guard lock(mutex_);
  // Both paths go into one locked call, so no other call made through this object runs in the
  // middle of the rename.
  return inner_.rename(from, to);
}

int serialized_file_system::remove(const std::filesystem::path& p) {
  std::lock_guard lock(mutex_);
  return inner_.remove(p);
}

std::string serialized_file_system::temporary_tag() {
  // No path or handle is involved, but this too is a call on the shared inner object and takes its
  // turn.
  std::lock_guard lock(mutex_);
  return inner_.temporary_tag();
}

}  // namespace quorvel::cli
