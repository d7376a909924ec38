#include "textio/output_set.hpp"

#include <algorithm>
#include <cerrno>

#include "platform/dos_names.hpp"
#include "platform/noted_temporaries.hpp"

namespace quorvel::textio {

namespace {

[[noreturn]] void fail_with(std::string_view name, file_step step, file_cause cause,
                            std::string detail = {}) {
  fail(file_error{std::string(name), step, cause, std::move(detail)});
}

[[noreturn]] void fail_errno(int err, std::string_view name, file_step step) {
  fail(error_from_errno(err, name, step));
}

bool same_place(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return platform::same_name_ignoring_case(
      std::filesystem::absolute(a, ec).lexically_normal().string(),
      std::filesystem::absolute(b, ec).lexically_normal().string());
}

// An output may be no open source, and no file open already on the disk.
void refuse_open_files(const disk& d, std::string_view name, const std::filesystem::path& target,
                       const file_identity& id) {
  for (const open_entry* e : d.open_files()) {
    const bool same = id.known && e->identity == id;
    if (same && e->how == open_entry::use::input)
      fail_with(name, file_step::create, file_cause::same_file, e->name);
    if (same || (e->how != open_entry::use::input && same_place(e->path, target)))
      fail_with(name, file_step::create, file_cause::already_open);
  }
}

// What the system cannot swap: a file system without renameat2's exchange.
bool cannot_exchange(int err) { return err == ENOSYS || err == EINVAL || err == ENOTSUP; }

}  // namespace

output_set::output_set(disk& d, std::span<const std::string> names)
    : disk_(&d), replace_(d.replaces_files()) {
  platform::file_system& fs = d.fs();
  for (const std::string& name : names) {
    if (name.empty() || name.find('\0') != std::string::npos)
      fail_with(name, file_step::create, file_cause::bad_name);
    file f;
    f.name = name;
    const platform::name_match m = platform::match_name(fs, name);
    if (!m.candidates.empty())
      fail_with(name, file_step::create, file_cause::ambiguous, names_listed(m.candidates));
    f.target = m.found ? *m.found : std::filesystem::path(name);
    f.old = m.found ? m.status : platform::file_status{};
    f.named = m.found ? fs.name_status(f.target) : platform::file_status{};
    // A link that leads nowhere (or round in a loop) is a name like another.
    if (m.found && !f.old.known && f.old.error_number != ENOENT && !f.named.is_link())
      fail_errno(f.old.error_number, name, file_step::open);
    if (f.old.known && f.old.is_folder()) fail_with(name, file_step::create, file_cause::folder);
    // A device or a pipe, through a link too, cannot take a library's file.
    if (f.old.known && !f.old.is_regular())
      fail_with(name, file_step::create, file_cause::not_a_file);
    if (f.named.known && !replace_) fail_with(name, file_step::create, file_cause::name_taken);
    refuse_open_files(d, name, f.target, identity_from(f.old));
    // A file of the user's that cannot be written is not replaced; a link at
    // the name is, whatever it leads to.
    if (f.named.is_regular())
      if (int err = fs.check_writable(f.target)) fail_errno(err, name, file_step::write);
    files_.push_back(std::move(f));
  }
  if (files_.empty()) return;
  // The folder is the library's to write in: said here in the program's
  // words, not in the library's.
  const std::filesystem::path folder = files_.front().target.parent_path();
  const platform::file_status there = fs.status(folder.empty() ? "." : folder);
  if (!there.known) fail_errno(there.error_number, files_.front().name, file_step::create);
  if (!there.is_folder()) fail_errno(ENOTDIR, files_.front().name, file_step::create);
  if (int err = fs.check_writable(folder.empty() ? "." : folder);
      err == EACCES || err == EPERM || err == EROFS)
    fail_errno(err, files_.front().name, file_step::create);
  // One stem for all: ".site.k3x9q2mf7a1c.tmp" and each name's extension,
  // its length kept within what a name may have; a new tag while any of
  // them is taken.
  const std::string stem = "." + files_.front().target.stem().string().substr(0, 200) + ".";
  for (int attempt = 0;; ++attempt) {
    const std::string tried = stem + fs.temporary_tag() + ".tmp";
    bool free = true;
    for (file& f : files_) {
      f.temporary =
          f.target.parent_path() / (tried + std::filesystem::path(f.name).extension().string());
      free = free && !fs.name_exists(f.temporary);
    }
    if (free) break;
    if (attempt == 100) fail_errno(EEXIST, files_.front().name, file_step::create);
  }
  noted_ = fs.holds_system_paths();
  // Noted before the library makes them: a signal at any moment finds them.
  platform::temporary_creation making;
  if (making.refused()) fail_errno(EINTR, files_.front().name, file_step::create);
  for (file& f : files_) {
    if (noted_) platform::note_temporary(f.temporary);
    f.entry = std::make_unique<open_entry>(
        open_entry{open_entry::use::output, f.name, f.target, identity_from(f.old), nullptr});
    d.register_open(f.entry.get());
  }
}

output_set::~output_set() { discard(); }

void output_set::discard() noexcept {
  if (disk_ == nullptr) return;
  platform::file_system& fs = disk_->fs();
  for (file& f : files_) {
    if (!f.temporary.empty()) {
      fs.remove(f.temporary);
      if (noted_) platform::forget_temporary(f.temporary);
    }
    if (f.entry) disk_->unregister_open(f.entry.get());
    f.entry.reset();
  }
  disk_ = nullptr;
}

void output_set::prepare(file& f) {
  platform::file_system& fs = disk_->fs();
  platform::file_handle h = -1;
  if (int err = fs.open(f.temporary, platform::open_intent::read_existing, 0, h)) {
    if (err == ENOENT) fail_with(f.name, file_step::write, file_cause::system, "was not made");
    fail_errno(err, f.name, file_step::write);
  }
  int err = 0;
  // A file that is there is replaced only by a whole one, a power cut
  // included; it keeps the replaced file's owner, group and permissions
  // (without set-user-ID, set-group-ID and sticky bits) where the process
  // may give them, a refusal losing nothing. A new name, or a link at it,
  // puts nothing old at risk and is not waited for.
  if (f.named.is_regular()) {
    (void)fs.set_owner(h, f.named.owner, f.named.group);
    (void)fs.set_permissions(h, f.named.mode & 0777);
    err = fs.sync(h);
  }
  const int closed = fs.close(h);
  if (!err) err = closed;
  if (err) fail_errno(err, f.name, file_step::write);
}

void output_set::commit() {
  if (disk_ == nullptr) return;
  platform::file_system& fs = disk_->fs();
  for (file& f : files_) prepare(f);
  // The companions first, the first file last.
  std::vector<std::size_t> order;
  for (std::size_t i = 1; i < files_.size(); ++i) order.push_back(i);
  order.push_back(0);
  std::vector<placed> done;
  {
    // The files change places together: a signal meanwhile is held back in
    // this thread, and waited for in another, until each is in place or
    // back.
    platform::temporary_creation placing_all;
    if (placing_all.refused()) fail_errno(EINTR, files_.front().name, file_step::replace);
    for (std::size_t i : order) {
      file& f = files_[i];
      placing how = placing::renamed;
      // A free name is taken only while it is free: a file that appeared
      // there meanwhile stays.
      int err = fs.rename_new(f.temporary, f.target);
      if (err == EEXIST && replace_) {
        how = placing::exchanged;
        err = fs.exchange(f.temporary, f.target);
        if (cannot_exchange(err)) {
          how = placing::replaced;
          err = fs.rename(f.temporary, f.target);
        }
      }
      if (err) {
        put_back(done);
        fail_errno(err, f.name, file_step::replace);
      }
      done.push_back({i, how});
    }
  }
  // Every file in place: the old ones, now at the temporaries' names, go.
  for (const placed& p : done) {
    file& f = files_[p.index];
    if (p.how == placing::exchanged) fs.remove(f.temporary);
    if (noted_) platform::forget_temporary(f.temporary);
    f.temporary.clear();
    disk_->remember_committed(f.target);
  }
  discard();
}

// Each file put in place goes back: an exchanged one swapped again, a new
// name given up; one that replaced a file without a swap has nothing to go
// back to.
void output_set::put_back(const std::vector<placed>& done) noexcept {
  platform::file_system& fs = disk_->fs();
  for (auto p = done.rbegin(); p != done.rend(); ++p) {
    const file& f = files_[p->index];
    if (p->how == placing::exchanged)
      fs.exchange(f.temporary, f.target);
    else if (p->how == placing::renamed)
      fs.rename_new(f.target, f.temporary);
  }
}

}  // namespace quorvel::textio
