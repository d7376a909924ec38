#include "textio/text_files.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "platform/dos_names.hpp"

namespace quorvel::textio {

namespace {

constexpr char ctrl_z = 26;
constexpr std::size_t flush_threshold = 1024 * 1024;  // one write a megabyte
constexpr std::size_t copy_limit = 1024 * 1024;       // outputs kept for a read back at once

[[noreturn]] void fail_with(std::string_view name, file_step step, file_cause cause,
                            std::string detail = {}) {
  fail(file_error{std::string(name), step, cause, std::move(detail)});
}

[[noreturn]] void fail_errno(int err, std::string_view name, file_step step) {
  fail(error_from_errno(err, name, step));
}

void check_name(std::string_view name, file_step step) {
  if (name.empty() || name.find('\0') != std::string_view::npos)
    fail_with(name, step, file_cause::bad_name);
}

// The readable text of an input: up to a Ctrl-Z, NULs dropped; a text
// without any carriage return has its line feeds read as carriage return
// and line feed.
std::string readable_text(std::string raw) {
  if (auto z = raw.find(ctrl_z); z != std::string::npos) raw.resize(z);
  if (raw.find('\0') != std::string::npos) std::erase(raw, '\0');
  if (raw.find('\r') != std::string::npos) return raw;
  std::string text;
  text.reserve(raw.size() + raw.size() / 16);
  // A line at a time: what a large file costs is a copy.
  std::string_view rest = raw;
  for (auto lf = rest.find('\n'); lf != std::string_view::npos; lf = rest.find('\n')) {
    text.append(rest.substr(0, lf)).append("\r\n");
    rest.remove_prefix(lf + 1);
  }
  text.append(rest);
  return text;
}

// Characters of code 32 or more, eight at a time: such a byte has one of
// its three high bits set, gathered into its lowest bit; a multiplication
// adds the eight bytes up in the top one.
std::size_t printable_count(std::string_view text) {
  constexpr std::uint64_t high_bits = 0xE0E0E0E0E0E0E0E0, top_bits = 0x8080808080808080;
  constexpr std::uint64_t ones = 0x0101010101010101;
  std::size_t n = 0, i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    const std::uint64_t high = word & high_bits;
    const std::uint64_t flags = ((high | high << 1 | high << 2) & top_bits) >> 7;
    n += static_cast<std::size_t>((flags * ones) >> 56);
  }
  for (; i < text.size(); ++i) n += static_cast<unsigned char>(text[i]) >= 32;
  return n;
}

// Two targets of writing that are one name as DOS sees it (an output is not
// on disk before it is committed, so its name is all there is to compare).
bool same_target(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  auto full_a = std::filesystem::absolute(a, ec).lexically_normal();
  auto full_b = std::filesystem::absolute(b, ec).lexically_normal();
  return platform::same_name_ignoring_case(full_a.string(), full_b.string());
}

bool writes(open_entry::use how) { return how != open_entry::use::input; }

bool is_open_anywhere(const disk& d, const file_identity& id, const std::filesystem::path& path) {
  for (const open_entry* e : d.open_files()) {
    if (id.known && e->identity == id) return true;
    if (writes(e->how) && same_target(e->path, path)) return true;
  }
  return false;
}

// An output must not be a file open for input.
void refuse_own_source(const disk& d, std::string_view name, file_step step,
                       const file_identity& id) {
  if (!id.known) return;
  for (const open_entry* e : d.open_files())
    if (e->how == open_entry::use::input && e->identity == id)
      fail_with(name, step, file_cause::same_file, e->name);
}

// An output still being written is read as what it holds so far, as if it
// were on disk already.
const open_entry* output_being_written(const disk& d, std::string_view name) {
  for (const open_entry* e : d.open_files())
    if (e->how == open_entry::use::output && e->written && same_target(e->path, std::string(name)))
      return e;
  return nullptr;
}

// The file a name leads to, if any; a name that several files match but
// for case is refused rather than one of them taken.
std::optional<std::filesystem::path> find(disk& d, std::string_view name, file_step step,
                                          platform::file_status& st) {
  platform::name_match m = platform::match_name(d.fs(), name);
  if (!m.candidates.empty())
    fail_with(name, step, file_cause::ambiguous, names_listed(m.candidates));
  st = m.found ? m.status : platform::file_status{};
  return m.found;
}

// What a name to read leads to: an existing regular file, with its status.
std::filesystem::path existing_file(disk& d, std::string_view name, platform::file_status& st) {
  auto existing = find(d, name, file_step::read, st);
  if (!existing) fail_with(name, file_step::read, file_cause::missing);
  if (!st.known) {
    if (st.error_number == ENOENT) fail_with(name, file_step::read, file_cause::missing);
    fail_errno(st.error_number, name, file_step::read);
  }
  if (st.is_folder()) fail_with(name, file_step::read, file_cause::folder);
  // A device or a pipe could be read for ever, or wait for ever.
  if (!st.is_regular()) fail_with(name, file_step::read, file_cause::not_a_file);
  return *existing;
}

// The name a file opened for writing has, never a link's target: the user's
// name of another case, or the name as given. st is what it leads to, its
// links followed; named the name itself.
std::filesystem::path writing_target(disk& d, std::string_view name, file_step step,
                                     platform::file_status& st, platform::file_status& named) {
  check_name(name, step);
  auto existing = find(d, name, step, st);
  std::filesystem::path path = existing ? *existing : std::filesystem::path{std::string(name)};
  named = existing ? d.fs().name_status(path) : platform::file_status{};
  if (st.is_folder()) fail_with(name, step, file_cause::folder);
  // A link that leads nowhere (or round in a loop) is a name like another.
  if (!st.known && existing && st.error_number != ENOENT && !named.is_link())
    fail_errno(st.error_number, name, file_step::open);
  if (!st.known) st = {};
  return path;
}

}  // namespace

// Input ----------------------------------------------------------------------

input_text::input_text(input_text&& o) noexcept
    : name_(std::move(o.name_)),
      text_(std::move(o.text_)),
      position_(o.position_),
      counted_to_(o.counted_to_),
      counted_line_(o.counted_line_),
      identity_(o.identity_),
      disk_(std::exchange(o.disk_, nullptr)),
      entry_(std::move(o.entry_)) {}

input_text& input_text::operator=(input_text&& o) noexcept {
  if (this != &o) {
    if (disk_ && entry_) disk_->unregister_open(entry_.get());
    name_ = std::move(o.name_);
    text_ = std::move(o.text_);
    position_ = o.position_;
    counted_to_ = o.counted_to_;
    counted_line_ = o.counted_line_;
    identity_ = o.identity_;
    disk_ = std::exchange(o.disk_, nullptr);
    entry_ = std::move(o.entry_);
  }
  return *this;
}

input_text::~input_text() {
  if (disk_ && entry_) disk_->unregister_open(entry_.get());
}

std::string input_text::read_line() {
  const std::string& t = text_;
  if (position_ >= t.size()) fail(error_here(file_cause::ends_too_soon));
  std::size_t start = position_, end = start;
  for (;;) {
    auto cr = t.find('\r', end);
    if (cr == std::string::npos) {
      end = t.size();
      position_ = end;
      break;
    }
    // A carriage return right after a line feed of the line does not end it.
    if (cr > start && t[cr - 1] == '\n') {
      end = cr + 1;
      continue;
    }
    end = cr;
    position_ = cr + 1;
    if (position_ < t.size() && t[position_] == '\n') ++position_;
    break;
  }
  return t.substr(start, end - start);
}

long input_text::line_at(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  // Counted from the place asked last, which a reader asks again close by:
  // a file of many records that fail costs one pass, not one each.
  const auto at = [&](std::size_t o) { return text_.begin() + static_cast<long>(o); };
  if (offset >= counted_to_)
    counted_line_ += static_cast<long>(std::count(at(counted_to_), at(offset), '\r'));
  else
    counted_line_ -= static_cast<long>(std::count(at(offset), at(counted_to_), '\r'));
  counted_to_ = offset;
  return counted_line_;
}

file_error input_text::error_here(file_cause cause, std::string detail) const {
  // A text that holds nothing ends before its first record.
  if (cause == file_cause::ends_too_soon && text_.empty())
    return file_error{name_, file_step::read, file_cause::empty};
  // At the end of the text the reading has gone past the last line.
  long line = line_at(position_);
  return file_error{name_, file_step::read, cause, std::move(detail), line};
}

input_text open_bytes(disk& d, std::string_view name) {
  check_name(name, file_step::read);
  input_text in;
  in.name_ = std::string(name);
  if (const open_entry* out = output_being_written(d, name)) {
    in.text_ = *out->written;
    return in;
  }
  platform::file_status st;
  std::filesystem::path path = existing_file(d, name, st);
  in.identity_ = identity_from(st);
  if (const written_text* w = d.written_by_us(st)) {
    in.text_ = w->text;
  } else if (int err = d.fs().read_whole(path, in.text_)) {
    fail_errno(err, name, file_step::read);
  }
  in.entry_ = std::make_unique<open_entry>(
      open_entry{open_entry::use::input, in.name_, path, in.identity_, nullptr});
  in.disk_ = &d;
  d.register_open(in.entry_.get());
  return in;
}

input_text open_input(disk& d, std::string_view name) {
  input_text in = open_bytes(d, name);
  try {
    in.text_ = readable_text(std::move(in.text_));
  } catch (const std::bad_alloc&) {
    fail_errno(ENOMEM, name, file_step::read);  // a text larger than the memory left
  }
  return in;
}

input_text text_in_memory(std::string_view name, std::string text) {
  input_text in;
  in.name_ = std::string(name);
  in.text_ = readable_text(std::move(text));
  return in;
}

// Output ---------------------------------------------------------------------

output_file::output_file(output_file&& o) noexcept { *this = std::move(o); }

output_file& output_file::operator=(output_file&& o) noexcept {
  if (this != &o) {
    discard();
    name_ = std::move(o.name_);
    kind_ = o.kind_;
    disk_ = std::exchange(o.disk_, nullptr);
    entry_ = std::move(o.entry_);
    target_ = std::move(o.target_);
    temporary_ = std::exchange(o.temporary_, {});
    handle_ = std::exchange(o.handle_, -1);
    pending_ = std::move(o.pending_);
    written_ = o.written_;
    column_ = o.column_;
    failed_ = o.failed_;
    failure_ = std::move(o.failure_);
    old_size_ = o.old_size_;
    replaces_ = o.replaces_;
    replaces_content_ = o.replaces_content_;
    append_tail_ = std::move(o.append_tail_);
    append_touched_ = o.append_touched_;
    append_created_ = std::exchange(o.append_created_, false);
    copy_ = std::move(o.copy_);
    copy_whole_ = o.copy_whole_;
    if (entry_) entry_->written = kind_ == kind::append ? nullptr : &copy_;
  }
  return *this;
}

output_file::~output_file() { discard(); }

std::uintmax_t output_file::length() const {
  std::uintmax_t base = kind_ == kind::append ? old_size_ : 0;
  return base + written_ + pending_.size();
}

void output_file::write(std::string_view text) {
  if (failed_ && failure_) fail(*failure_);
  if (handle_ < 0) fail_with(name_, file_step::write, file_cause::device_error);
  pending_.append(text);
  if (kind_ != kind::append && copy_whole_) {
    if (copy_.size() + text.size() <= copy_limit) {
      copy_.append(text);
    } else {
      copy_whole_ = false;
      copy_.clear();
      copy_.shrink_to_fit();
      if (entry_) entry_->written = nullptr;
    }
  }
  // Only what follows the last carriage return counts for the column.
  std::string_view counted = text;
  // memrchr: the standard rfind looks at a byte at a time.
  if (const void* last_cr =
          counted.empty() ? nullptr : ::memrchr(counted.data(), '\r', counted.size())) {
    column_ = 0;
    counted.remove_prefix(
        static_cast<std::size_t>(static_cast<const char*>(last_cr) - counted.data()) + 1);
  }
  column_ += static_cast<int>(printable_count(counted));
  if (pending_.size() >= flush_threshold) flush();
}

// Hands what is pending to the system.
void output_file::flush() {
  if (pending_.empty()) return;
  platform::file_system& fs = disk_->fs();
  int err = 0;
  if (kind_ == kind::append) {
    if (!append_touched_) {
      append_touched_ = true;
      if (!append_tail_.empty()) err = fs.truncate(handle_, old_size_);
    }
    if (!err) err = fs.write_at(handle_, pending_, static_cast<std::int64_t>(old_size_ + written_));
  } else {
    err = fs.write_at(handle_, pending_, -1);
  }
  if (err) fail_write(err, file_step::write);
  written_ += pending_.size();
  pending_.clear();
}

void output_file::fail_write(int err, file_step step) {
  failed_ = true;
  pending_.clear();
  copy_.clear();
  copy_whole_ = false;
  if (entry_) entry_->written = nullptr;
  file_error e = error_from_errno(err, name_, step);
  failure_ = e;
  release();
  fail(e);
}

// An append that is given up leaves the file as it was: the new bytes cut
// off, the Ctrl-Z tail put back, a file it made removed. Should that too
// fail, the failure already told is the one the user sees.
void output_file::restore_appended() noexcept {
  if (kind_ != kind::append || disk_ == nullptr) return;
  platform::file_system& fs = disk_->fs();
  if (append_created_) {
    if (handle_ >= 0) fs.close(std::exchange(handle_, -1));
    fs.remove(target_);
    append_created_ = false;
    return;
  }
  if (!append_touched_) return;
  platform::file_handle h = handle_;
  if (h < 0 && fs.open(target_, platform::open_intent::write_existing, 0666, h) != 0) return;
  if (fs.truncate(h, old_size_) == 0 && !append_tail_.empty())
    fs.write_at(h, append_tail_, static_cast<std::int64_t>(old_size_));
  if (h != handle_) fs.close(h);
  append_touched_ = false;
}

// Lets go of the system's file and of the registration; the temporary of a
// replacement that was not put in place is removed.
void output_file::release() noexcept {
  if (disk_ == nullptr) return;
  platform::file_system& fs = disk_->fs();
  if (failed_) restore_appended();
  if (handle_ >= 0) fs.close(std::exchange(handle_, -1));
  if (!temporary_.empty()) fs.remove(std::exchange(temporary_, {}));
  if (entry_) {
    disk_->unregister_open(entry_.get());
    entry_.reset();
  }
}

void output_file::discard() noexcept {
  if (disk_ == nullptr) return;
  if (!failed_) {
    failed_ = true;  // given up: an append goes back to what the file held
    restore_appended();
  }
  release();
  disk_ = nullptr;
}

void output_file::commit() {
  if (failed_ && failure_) fail(*failure_);
  if (disk_ == nullptr || handle_ < 0) return;
  platform::file_system& fs = disk_->fs();
  flush();
  int err = 0;
  // Written in place: what is left of the longer old text goes.
  if (kind_ == kind::in_place && written_ < old_size_) err = fs.truncate(handle_, written_);
  // A file that is there is replaced only by a whole one, a power cut
  // included: the new bytes are on the device before the rename. A new name
  // puts nothing old at risk and is not waited for.
  if (!err && replaces_) err = fs.sync(handle_);
  int closed = fs.close(std::exchange(handle_, -1));
  if (!err) err = closed;
  if (err) fail_write(err, file_step::write);
  if (kind_ == kind::replace) {
    const int e = replaces_ ? fs.rename(temporary_, target_) : fs.rename_new(temporary_, target_);
    if (e) fail_write(e, file_step::replace);
    temporary_.clear();
  }
  if (kind_ != kind::append && copy_whole_) disk_->remember_written(target_, std::move(copy_));
  // An append to a file of the user's leaves it the user's.
  if (kind_ != kind::append || append_created_) disk_->remember_committed(target_);
  append_created_ = false;
  release();
  disk_ = nullptr;
}

namespace {

// Where a new output or an append goes, refused when it is an open source
// (a link that leads to one included) or open already.
std::filesystem::path output_target(disk& d, std::string_view name, platform::file_status& st,
                                    platform::file_status& named) {
  std::filesystem::path target = writing_target(d, name, file_step::create, st, named);
  file_identity id = identity_from(st);
  refuse_own_source(d, name, file_step::create, id);
  if (is_open_anywhere(d, id, target)) fail_with(name, file_step::create, file_cause::already_open);
  return target;
}

// The temporary of a replacement, beside the name it takes
// (temporary_name_of), made anew when that name is taken. It gets the replaced file's owner and
// group where the process may give them, and its permissions without set-user-ID, set-group-ID and
// sticky bits; a refusal of either loses nothing.
void make_temporary(platform::file_system& fs, std::string_view name,
                    const std::filesystem::path& target, const platform::file_status& named,
                    std::filesystem::path& temporary, platform::file_handle& handle) {
  const std::string leaf = target.filename().string();
  const unsigned permissions = named.is_regular() ? named.mode & 0777 : 0666;
  for (int attempt = 0;; ++attempt) {
    temporary = target.parent_path() / temporary_name_of(leaf, fs.temporary_tag());
    int err = fs.open(temporary, platform::open_intent::create_temporary, permissions, handle);
    if (err == 0) break;
    if (err == EEXIST && attempt < 100) continue;
    temporary.clear();
    fail_errno(err, name, file_step::create);
  }
  if (!named.is_regular()) return;
  (void)fs.set_owner(handle, named.owner, named.group);
  (void)fs.set_permissions(handle, permissions);
}

}  // namespace

// The leaf is cut so that the temporary's name stays within the 255 bytes
// a name may have.
constexpr std::size_t temporary_leaf_limit = 200;

std::string temporary_name_of(std::string_view leaf, std::string_view tag) {
  return "." + std::string(leaf.substr(0, temporary_leaf_limit)) + "." + std::string(tag) + ".tmp";
}

bool is_temporary_name_of(std::string_view name, std::string_view target_leaf) {
  if (!name.starts_with('.') || !name.ends_with(".tmp")) return false;
  const std::size_t tag = name.rfind('.', name.size() - 5);
  if (tag == std::string_view::npos || tag < 2) return false;
  const std::string_view leaf = name.substr(1, tag - 1);
  return platform::same_name_ignoring_case(leaf, leaf.size() == temporary_leaf_limit
                                                     ? target_leaf.substr(0, temporary_leaf_limit)
                                                     : target_leaf);
}

output_file create_output(disk& d, std::string_view name) {
  platform::file_status st, named;
  output_file out;
  out.name_ = std::string(name);
  out.target_ = output_target(d, name, st, named);
  file_identity id = identity_from(st);
  platform::file_system& fs = d.fs();
  if (named.known && !d.replaces_files())
    fail_with(name, file_step::create, file_cause::name_taken);
  // A device or a pipe, even through a link (/dev/stdout), is written as it
  // stands: renaming over it would put a plain file in its place.
  const bool device = st.known && !st.is_regular();
  // A file of the user's that cannot be written is not replaced; a link at
  // the name is, whatever it leads to.
  if (device || named.is_regular())
    if (int err = fs.check_writable(out.target_)) fail_errno(err, name, file_step::write);
  if (device) {
    // A pipe without a reader is refused at once.
    if (int err = fs.open(out.target_, platform::open_intent::write_device, 0666, out.handle_))
      fail_errno(err, name, file_step::write);
    out.kind_ = output_file::kind::in_place;
  } else if (named.is_regular() && d.written_by_us(st) &&
             fs.open(out.target_, platform::open_intent::write_existing, 0666, out.handle_) == 0) {
    out.kind_ = output_file::kind::in_place;
    out.old_size_ = st.size;
  } else {
    make_temporary(fs, name, out.target_, named, out.temporary_, out.handle_);
    // Something at the name (a file, a link) is replaced; a name that was
    // free is taken only while it still is.
    out.replaces_ = named.known;
    out.replaces_content_ = st.is_regular() && st.size > 0;
  }
  out.disk_ = &d;
  out.entry_ = std::make_unique<open_entry>(
      open_entry{open_entry::use::output, out.name_, out.target_, id, &out.copy_});
  d.register_open(out.entry_.get());
  return out;
}

output_file open_append(disk& d, std::string_view name) {
  platform::file_status st, named;
  output_file out;
  out.name_ = std::string(name);
  out.kind_ = output_file::kind::append;
  out.target_ = output_target(d, name, st, named);
  file_identity id = identity_from(st);
  platform::file_system& fs = d.fs();
  if (!st.known) {
    if (int err = fs.open(out.target_, platform::open_intent::create_new_update, 0666, out.handle_))
      fail_errno(err, name, file_step::create);
    out.append_created_ = true;
    id = identity_from(fs.status(out.target_));
  } else {
    bool readable =
        fs.open(out.target_, platform::open_intent::update_existing, 0666, out.handle_) == 0;
    if (!readable)
      if (int err = fs.open(out.target_, platform::open_intent::write_existing, 0666, out.handle_))
        fail_errno(err, name, file_step::write);
    out.old_size_ = st.size;
    if (readable && st.size > 0) {
      // Appending starts at the first Ctrl-Z of the last 128 bytes, overwriting it.
      std::uintmax_t tail = std::min<std::uintmax_t>(st.size, 128);
      std::string last;
      if (int err = fs.read_at(out.handle_, static_cast<std::int64_t>(st.size - tail),
                               static_cast<std::size_t>(tail), last)) {
        fs.close(std::exchange(out.handle_, -1));
        fail_errno(err, name, file_step::read);
      }
      if (auto z = last.find(ctrl_z); z != std::string::npos) {
        out.old_size_ = st.size - tail + z;
        out.append_tail_ = last.substr(z);
      }
    }
  }
  out.disk_ = &d;
  out.entry_ = std::make_unique<open_entry>(
      open_entry{open_entry::use::append, out.name_, out.target_, id, nullptr});
  d.register_open(out.entry_.get());
  return out;
}

// Other uses -----------------------------------------------------------------

std::string read_binary(disk& d, std::string_view name) {
  file_identity ignored;
  return read_binary(d, name, ignored);
}

std::string read_binary(disk& d, std::string_view name, file_identity& identity) {
  check_name(name, file_step::read);
  platform::file_status st;
  std::filesystem::path path = existing_file(d, name, st);
  std::string bytes;
  if (int err = d.fs().read_whole(path, bytes)) fail_errno(err, name, file_step::read);
  identity = identity_from(st);
  return bytes;
}

held_input::held_input(disk& d, std::string_view name, file_identity identity)
    : disk_(&d),
      entry_(std::make_unique<open_entry>(
          open_entry{open_entry::use::input, std::string(name), std::string(name), identity})) {
  d.register_open(entry_.get());
}

held_input::held_input(held_input&& o) noexcept
    : disk_(std::exchange(o.disk_, nullptr)), entry_(std::move(o.entry_)) {}

held_input& held_input::operator=(held_input&& o) noexcept {
  if (this != &o) {
    if (disk_ && entry_) disk_->unregister_open(entry_.get());
    disk_ = std::exchange(o.disk_, nullptr);
    entry_ = std::move(o.entry_);
  }
  return *this;
}

held_input::~held_input() {
  if (disk_ && entry_) disk_->unregister_open(entry_.get());
}

void delete_file(disk& d, std::string_view name) {
  platform::file_status st;
  auto existing = find(d, name, file_step::remove, st);
  if (!existing) fail_with(name, file_step::remove, file_cause::missing);
  if (is_open_anywhere(d, identity_from(st), *existing))
    fail_with(name, file_step::remove, file_cause::already_open);
  if (st.is_folder()) fail_with(name, file_step::remove, file_cause::folder);
  if (int err = d.fs().remove(*existing)) fail_errno(err, name, file_step::remove);
}

std::vector<std::string> files_to_replace(disk& d, std::span<const std::string> outputs,
                                          std::string_view source) {
  std::vector<std::string> users;
  platform::file_status st;
  auto from = platform::find_existing(d.fs(), source, st);
  if (!from || !st.is_regular()) return users;
  for (const std::string& output : outputs) {
    auto existing = platform::find_existing(d.fs(), output, st);
    if (!existing || !st.is_regular() || st.size == 0 || d.committed_here(st)) continue;
    if (same_file(d, output, source)) continue;
    std::string name = existing->string();
    if (std::find(users.begin(), users.end(), name) == users.end()) users.push_back(name);
  }
  return users;
}

bool same_file(disk& d, std::string_view a, std::string_view b) {
  if (platform::same_name_ignoring_case(a, b)) return true;
  platform::file_status sa, sb;
  auto first = platform::find_existing(d.fs(), a, sa),
       second = platform::find_existing(d.fs(), b, sb);
  if (!first || !second || !sa.known || !sb.known) return false;
  return identity_from(sa) == identity_from(sb);
}

}  // namespace quorvel::textio
