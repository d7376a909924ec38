/*
 * Opens a regular file by its matched name and serves reads at any offset through one handle.
 * open_blocks settles the name, then the status, and only then opens the file and registers it
 * with the disk. From there the object owns the handle and the entry, a move hands both on, and a
 * null disk_ marks an object with nothing to release.
 */
#include "textio/block_input.hpp"

#include <cerrno>
#include <utility>

#include "platform/dos_names.hpp"

namespace quorvel::textio {

namespace {

[[noreturn]] void refuse(std::string_view name, file_cause cause, std::string detail = {}) {
  fail(file_error{std::string(name), file_step::read, cause, std::move(detail)});
}

}  // namespace

// The disk was given the entry's address, which a move leaves unchanged because the entry lives on
// the heap. The source is left with a null disk_, so its destructor does nothing.
block_input::block_input(block_input&& o) noexcept
    : name_(std::move(o.name_)),
      path_(std::move(o.path_)),
      identity_(o.identity_),
      size_(o.size_),
      disk_(std::exchange(o.disk_, nullptr)),
      entry_(std::move(o.entry_)),
      handle_(std::exchange(o.handle_, -1)) {}

block_input& block_input::operator=(block_input&& o) noexcept {
  if (this != &o) {
    // Must come before entry_ is replaced, which would free an entry the disk still has
    // registered.
    release();
    name_ = std::move(o.name_);
    path_ = std::move(o.path_);
    identity_ = o.identity_;
    size_ = o.size_;
    disk_ = std::exchange(o.disk_, nullptr);
    entry_ = std::move(o.entry_);
    handle_ = std::exchange(o.handle_, -1);
  }
  return *this;
}

block_input::~block_input() { release(); }

void block_input::release() noexcept {
  if (!disk_) return;
  if (handle_ >= 0) disk_->fs().close(handle_);  // read only: nothing of the file can be lost
  if (entry_) disk_->unregister_open(entry_.get());
  handle_ = -1;
  disk_ = nullptr;
}

void block_input::read_at(std::uint64_t offset, std::size_t n, std::string& bytes) {
  // A default-constructed, moved-from or released object ends here instead of reading through
  // handle -1.
  if (!disk_ || handle_ < 0) refuse(name_, file_cause::device_error);
  if (int err = disk_->fs().read_at(handle_, static_cast<std::int64_t>(offset), n, bytes))
    fail(error_from_errno(err, name_, file_step::read));
}

std::size_t block_input::read_into(std::uint64_t offset, char* into, std::size_t n) {
  if (!disk_ || handle_ < 0) refuse(name_, file_cause::device_error);
  std::size_t got = 0;
  if (int err = disk_->fs().read_into(handle_, static_cast<std::int64_t>(offset), into, n, got))
    fail(error_from_errno(err, name_, file_step::read));
  return got;
}

block_input open_blocks(disk& d, std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) refuse(name, file_cause::bad_name);
  const platform::name_match m = platform::match_name(d.fs(), name);
  if (!m.candidates.empty()) refuse(name, file_cause::ambiguous, names_listed(m.candidates));
  if (!m.found) refuse(name, file_cause::missing);
  const platform::file_status& st = m.status;
  if (!st.known) {
    // The name matched but its status found no file, as when it is removed in between: reported
    // like a name that never matched.
    if (st.error_number == ENOENT) refuse(name, file_cause::missing);
    fail(error_from_errno(st.error_number, name, file_step::read));
  }
  if (st.is_folder()) refuse(name, file_cause::folder);
  // A device or a pipe could be read for ever, or wait for ever.
  if (!st.is_regular()) refuse(name, file_cause::not_a_file);
  block_input in;
  in.name_ = std::string(name);
  in.path_ = *m.found;
  in.identity_ = identity_from(st);
  in.size_ = st.size;
  if (int err = d.fs().open(*m.found, platform::open_intent::read_existing, 0, in.handle_))
    fail(error_from_errno(err, name, file_step::read));
  in.entry_ = std::make_unique<open_entry>(
      open_entry{open_entry::use::input, in.name_, *m.found, in.identity_, nullptr});
  // Null until the open has succeeded, so that after a failed one release() returns at once.
  in.disk_ = &d;
  d.register_open(in.entry_.get());
  return in;
}

}  // namespace quorvel::textio
