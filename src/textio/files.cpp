#include "textio/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/dos_names.hpp"
#include "textio/io_state.hpp"

namespace quorvel::textio {

namespace {

constexpr char ctrl_z = 26;
constexpr std::size_t flush_threshold = 1024 * 1024;  // one write a megabyte
constexpr std::size_t copy_limit = 1024 * 1024;  // outputs kept for a read back at once
constexpr std::size_t recent_limit = 4;

[[noreturn]] void fail(error_kind kind) { throw basic_error(kind); }

[[noreturn]] void fail_file(error_kind kind, std::string_view name, std::string_view reason) {
  throw basic_error(kind, name, reason);
}

// How the system refused a name or a transfer.
error_kind kind_for_errno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return error_kind::path_not_found;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return error_kind::bad_file_name;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return error_kind::access_denied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return error_kind::disk_full;
    default: return error_kind::device_io;
  }
}

// What happened, as a phrase after the file's name: "cannot be created:
// permission denied".
std::string reason_for(int err, std::string_view doing) {
  std::string_view what;
  switch (err) {
    case EISDIR: return "is a folder";
    case EACCES:
    case EPERM: what = "permission denied"; break;
    case EROFS: what = "read-only file system"; break;
    case ENOENT:
    case ENOTDIR: what = "the folder does not exist"; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: what = "disk full"; break;
    case EIO: what = "device I/O error"; break;
    case ENAMETOOLONG: what = "name too long"; break;
    default: {
      std::string text = std::strerror(err);
      if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
      return std::string(doing) + ": " + text;
    }
  }
  return std::string(doing) + ": " + std::string(what);
}

[[noreturn]] void fail_errno(int err, std::string_view name, std::string_view doing) {
  fail_file(kind_for_errno(err), name, reason_for(err, doing));
}

// The next checked operation, as the fault plan of the tests sees it: the
// error it is to fail with, or 0.
int injected_fault(file_table& table) {
  fault_plan& plan = table.faults;
  if (plan.fail_at <= 0) return 0;
  ++plan.operations;
  if (plan.operations == plan.fail_at || (plan.persist && plan.operations > plan.fail_at))
    return plan.error_number;
  return 0;
}

// Writes every byte, at offset (or where the file stands when offset < 0);
// gives 0 or the error.
int write_all(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    ssize_t n = offset < 0 ? ::write(fd, bytes.data(), bytes.size())
                           : ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    if (offset >= 0) offset += n;
  }
  return 0;
}

// Reads until the room is full or the file ends; gives the bytes read.
std::size_t read_into(int fd, std::string_view name, char* into, std::size_t room) {
  std::size_t got = 0;
  while (got < room) {
    ssize_t n = ::read(fd, into + got, room - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      fail_errno(err, name, "cannot be read");
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

// The whole file. A small one is taken into a buffer here; a larger one
// then gets a string of the size the system gives for it (one byte more
// shows that it grew meanwhile) and is read on straight into place.
std::string read_all(int fd, std::string_view name) {
  char head[64 * 1024];
  std::size_t size = read_into(fd, name, head, sizeof head);
  if (size < sizeof head) return std::string(head, size);
  struct stat st {};
  std::size_t expected = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    expected = static_cast<std::size_t>(st.st_size);
  std::string raw(std::max(expected + 1, 2 * sizeof head), '\0');
  std::memcpy(raw.data(), head, size);
  for (;;) {
    size += read_into(fd, name, raw.data() + size, raw.size() - size);
    if (size < raw.size()) break;
    raw.resize(2 * raw.size());
  }
  raw.resize(size);
  return raw;
}

// The readable text of a file opened for input: up to a Ctrl-Z, NULs
// dropped; a file without any carriage return has its line feeds read as
// carriage return and line feed.
std::string readable_text(std::string raw) {
  if (auto z = raw.find(ctrl_z); z != std::string::npos) raw.resize(z);
  if (raw.find('\0') != std::string::npos) std::erase(raw, '\0');
  if (raw.find('\r') != std::string::npos) return raw;
  std::string text;
  text.reserve(raw.size() + raw.size() / 16);
  for (char c : raw) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

bool writes(file_mode mode) { return mode == file_mode::output || mode == file_mode::append; }

// Two targets of writing that are one name as DOS sees it (an output is not
// on disk before it is closed, so its name is all there is to compare).
bool same_target(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  auto full_a = std::filesystem::absolute(a, ec).lexically_normal();
  auto full_b = std::filesystem::absolute(b, ec).lexically_normal();
  return platform::same_name_ignoring_case(full_a.string(), full_b.string());
}

bool is_open_anywhere(const io_state& state, const file_identity& id,
                      const std::filesystem::path& path) {
  for (const auto& [number, f] : state.files.open) {
    if (id.known && f.identity == id) return true;
    if (writes(f.mode) && same_target(f.path, path)) return true;
  }
  return false;
}

// An output, append or record file must not be a file open for input.
void refuse_own_source(const io_state& state, std::string_view name, const file_identity& id) {
  if (!id.known) return;
  for (const auto& [number, f] : state.files.open)
    if (f.mode == file_mode::input && f.identity == id)
      fail_file(error_kind::same_file, name, "is the same file as the source " + f.name);
}

// The file a name opened for writing stands for: a symbolic link is
// followed, so that the file it names is replaced and the link stays.
std::filesystem::path writing_target(const std::filesystem::path& found) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(found, ec)) return found;
  auto resolved = std::filesystem::weakly_canonical(found, ec);
  return ec ? found : resolved;
}

const written_text* recent_text(const file_table& table, const platform::file_status& st) {
  for (const written_text& w : table.recent)
    if (w.identity == identity_from(st) && w.size == st.size && w.modified_ns == st.modified_ns)
      return &w;
  return nullptr;
}

void remember_written(file_table& table, const std::filesystem::path& path, std::string text) {
  platform::file_status st = platform::status_of(path);
  if (!st.known) return;
  file_identity id = identity_from(st);
  std::erase_if(table.recent, [&](const written_text& w) { return w.identity == id; });
  if (table.recent.size() >= recent_limit) table.recent.erase(table.recent.begin());
  table.recent.push_back({id, st.size, st.modified_ns, std::move(text)});
}

// An output still being written is read as what it holds so far, as if it
// were on disk already.
const file_slot* output_being_written(const io_state& state, std::string_view name) {
  for (const auto& [number, f] : state.files.open)
    if (f.mode == file_mode::output && same_target(f.path, std::string(name))) return &f;
  return nullptr;
}

void open_input(io_state& state, file_slot& f, std::string_view name) {
  if (const file_slot* out = output_being_written(state, name); out && out->copy_whole) {
    f.path = out->path;
    f.text = readable_text(out->copy);
    return;
  }
  platform::file_status st;
  auto existing = platform::find_existing(name, st);
  if (!existing) fail_file(error_kind::file_not_found, name, "does not exist");
  if (!st.known) {
    if (st.error_number == ENOENT) fail_file(error_kind::file_not_found, name, "does not exist");
    fail_errno(st.error_number, name, "cannot be read");
  }
  if (st.is_folder()) fail_file(error_kind::access_denied, name, "is a folder");
  // A device or a pipe could be read for ever, or wait for ever.
  if (!S_ISREG(st.mode)) fail_file(error_kind::access_denied, name, "is not a file");
  f.path = *existing;
  f.identity = identity_from(st);
  if (const written_text* w = recent_text(state.files, st)) {
    f.text = readable_text(w->text);
    return;
  }
  int fd = ::open(existing->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail_errno(errno, name, "cannot be read");
  std::string raw = read_all(fd, name);
  ::close(fd);  // read only: nothing of the file can be lost here
  f.text = readable_text(std::move(raw));
}

// An output is written to a new file beside its target, or over a file
// this program has just written itself.
void open_output(const io_state& state, file_slot& f, std::string_view name, int number,
                 const platform::file_status& st) {
  if (st.known && ::access(f.path.c_str(), W_OK) != 0)
    fail_errno(errno, name, "cannot be written");
  // A device or a pipe is written as it stands: renaming over it would
  // put a plain file in its place.
  if (st.known && !S_ISREG(st.mode)) {
    // A pipe without a reader is refused at once rather than waited for.
    int fd = ::open(f.path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) fail_errno(errno, name, "cannot be written");
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    f.stream = file_closer(fd);
    f.in_place = true;
    return;
  }
  if (st.known && recent_text(state.files, st)) {
    int fd = ::open(f.path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
      f.stream = file_closer(fd);
      f.in_place = true;
      f.old_size = st.size;
      return;
    }
  }
  std::filesystem::path folder = f.path.parent_path();
  // ".JOB.H48.4242.2.tmp": the name, this program and the file number; a
  // long name is shortened so that the temporary's name is still allowed.
  std::string leaf = "." + f.path.filename().string().substr(0, 200) + "." +
                     std::to_string(::getpid()) + "." + std::to_string(number);
  for (int attempt = 0;; ++attempt) {
    std::filesystem::path temporary =
        folder / (leaf + (attempt ? "-" + std::to_string(attempt) : "") + ".tmp");
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      f.stream = file_closer(fd);
      f.stream.temporary = temporary;
      // The replaced file's permissions go to the new one; when that is
      // refused it keeps the usual ones, which loses nothing.
      if (st.known) (void)::fchmod(fd, st.mode & 07777);
      return;
    }
    if (errno == EEXIST && attempt < 100) continue;
    fail_errno(errno, name, "cannot be created");
  }
}

// Appending: nothing on disk changes until the first bytes are written.
void open_append(file_slot& f, std::string_view name, const platform::file_status& st) {
  if (!st.known) {
    int fd = ::open(f.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) fail_errno(errno, name, "cannot be created");
    f.stream = file_closer(fd);
    f.identity = identity_from(platform::status_of(f.path));
    return;
  }
  int fd = ::open(f.path.c_str(), O_RDWR | O_CLOEXEC);
  bool readable = fd >= 0;
  if (!readable) fd = ::open(f.path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) fail_errno(errno, name, "cannot be written");
  f.stream = file_closer(fd);
  f.append_from = st.size;
  if (!readable || st.size == 0) return;
  // Appending starts at the first Ctrl-Z of the last 128 bytes, overwriting it.
  std::uintmax_t tail = std::min<std::uintmax_t>(st.size, 128);
  std::string last(static_cast<std::size_t>(tail), '\0');
  ssize_t got = ::pread(fd, last.data(), last.size(), static_cast<off_t>(st.size - tail));
  if (got < 0) fail_errno(errno, name, "cannot be read");
  last.resize(static_cast<std::size_t>(got));
  if (auto z = last.find(ctrl_z); z != std::string::npos) {
    f.append_from = st.size - tail + z;
    f.append_tail = last.substr(z);
  }
}

void load_image(file_slot& f, std::string_view name, int fd) {
  f.text = read_all(fd, name);
  f.position = 0;
}

void open_record(file_slot& f, std::string_view name) {
  int fd = ::open(f.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) fail_errno(errno, name, "cannot be opened");
  f.stream = file_closer(fd);
  load_image(f, name, fd);
  f.identity = identity_from(platform::status_of(f.path));
}

// Binary files are only read: the whole file is taken at once. One that may
// not be written (an installed picture) opens for reading, as DOS tried
// read/write first and then read only; a missing one is created empty.
void open_binary(file_slot& f, std::string_view name, bool exists) {
  int fd = ::open(f.path.c_str(), exists ? O_RDWR | O_CLOEXEC : O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0 && exists) fd = ::open(f.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail_errno(errno, name, exists ? "cannot be read" : "cannot be created");
  std::string raw = read_all(fd, name);
  ::close(fd);  // nothing was written
  f.text = std::move(raw);
}

// An append that failed leaves the file as it was: the new bytes cut off,
// the Ctrl-Z tail put back. Should that too fail, the error already thrown
// is the one the user sees.
void restore_appended(file_slot& f) {
  if (!f.append_touched) return;
  int fd = f.stream.fd >= 0 ? f.stream.fd : ::open(f.path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  if (::ftruncate(fd, static_cast<off_t>(f.append_from)) == 0 && !f.append_tail.empty())
    write_all(fd, f.append_tail, static_cast<off_t>(f.append_from));
  if (fd != f.stream.fd) ::close(fd);
}

[[noreturn]] void fail_write(file_slot& f, int err) {
  f.failed = true;
  f.pending.clear();
  f.copy.clear();
  if (f.mode == file_mode::append) restore_appended(f);
  fail_errno(err, f.name, "cannot be written");
}

// Hands what is pending to the system.
void flush_pending(io_state& state, file_slot& f) {
  if (f.failed) fail_errno(EIO, f.name, "cannot be written");
  if (f.pending.empty()) return;
  int err = injected_fault(state.files);
  if (!err && f.mode == file_mode::append) {
    if (!f.append_touched) {
      f.append_touched = true;
      if (!f.append_tail.empty() && ::ftruncate(f.stream.fd, static_cast<off_t>(f.append_from)) != 0)
        err = errno;
    }
    if (!err)
      err = write_all(f.stream.fd, f.pending, static_cast<off_t>(f.append_from + f.written));
  } else if (!err) {
    err = write_all(f.stream.fd, f.pending, -1);
  }
  if (err) fail_write(f, err);
  f.written += f.pending.size();
  f.pending.clear();
}

// Closes one slot; gives the failure instead of throwing it.
std::optional<basic_error> close_slot(io_state& state, file_slot& f) noexcept {
  std::optional<basic_error> failure;
  auto fail_with = [&](int err, std::string_view doing) {
    failure = basic_error(kind_for_errno(err), f.name, reason_for(err, doing));
  };
  try {
    switch (f.mode) {
      case file_mode::input:
      case file_mode::binary:
        break;
      case file_mode::output:
      case file_mode::append: {
        if (f.failed) break;  // already thrown at its write; the file is dropped
        try {
          flush_pending(state, f);
        } catch (const basic_error& e) {
          failure = e;
          break;
        }
        int err = injected_fault(state.files);
        // Written in place: what is left of the longer old text goes.
        if (!err && f.in_place && f.written < f.old_size &&
            ::ftruncate(f.stream.fd, static_cast<off_t>(f.written)) != 0)
          err = errno;
        int fd = f.stream.fd;
        f.stream.fd = -1;
        if (::close(fd) != 0 && !err) err = errno;
        if (err) {
          f.failed = true;
          if (f.mode == file_mode::append) restore_appended(f);
          fail_with(err, "cannot be written");
          break;
        }
        if (f.mode == file_mode::output && f.in_place) {
          if (f.copy_whole) remember_written(state.files, f.path, std::move(f.copy));
        } else if (f.mode == file_mode::output) {
          if (::rename(f.stream.temporary.c_str(), f.path.c_str()) != 0) {
            f.failed = true;
            fail_with(errno, "cannot be replaced");
            break;
          }
          f.stream.temporary.clear();
          if (f.copy_whole) remember_written(state.files, f.path, std::move(f.copy));
        }
        break;
      }
      case file_mode::random: {
        int err = injected_fault(state.files);
        int fd = f.stream.fd;
        f.stream.fd = -1;
        if (::close(fd) != 0 && !err) err = errno;
        if (err) fail_with(err, "cannot be written");
        break;
      }
    }
  } catch (...) {
    if (!failure) failure = basic_error(error_kind::device_io, f.name, "cannot be written");
  }
  f.stream.let_go();
  return failure;
}

file_slot& file_in_mode(io_state& state, int number, std::initializer_list<file_mode> modes) {
  file_slot& f = file_for(state, number);
  for (file_mode m : modes)
    if (f.mode == m) return f;
  fail(error_kind::bad_file_name);
}

}  // namespace

file_closer::file_closer(file_closer&& o) noexcept
    : fd(o.fd), temporary(std::move(o.temporary)) {
  o.fd = -1;
  o.temporary.clear();
}

file_closer& file_closer::operator=(file_closer&& o) noexcept {
  if (this != &o) {
    let_go();
    fd = o.fd;
    temporary = std::move(o.temporary);
    o.fd = -1;
    o.temporary.clear();
  }
  return *this;
}

file_closer::~file_closer() { let_go(); }

// The file is abandoned: its descriptor released, its temporary removed.
void file_closer::let_go() noexcept {
  if (fd >= 0) ::close(fd);
  fd = -1;
  if (!temporary.empty()) ::unlink(temporary.c_str());
  temporary.clear();
}

void open_file(io_state& state, std::string_view name, int number, file_mode mode,
               int record_length) {
  if (number < 1 || number > 255) fail(error_kind::bad_file_name);
  if (state.files.open.count(number)) fail(error_kind::file_already_open);
  if (name.empty() || name.find('\0') != std::string_view::npos) fail(error_kind::bad_file_name);

  file_slot f;
  f.name = std::string(name);
  f.mode = mode;
  f.record_length = record_length > 0 ? record_length : 128;

  if (mode == file_mode::input) {
    open_input(state, f, name);
  } else {
    platform::file_status st;
    auto existing = platform::find_existing(name, st);
    f.path = existing ? writing_target(*existing) : std::filesystem::path{std::string(name)};
    if (st.is_folder()) fail_file(error_kind::access_denied, name, "is a folder");
    if (!st.known && existing && st.error_number != ENOENT)
      fail_errno(st.error_number, name, "cannot be opened");
    if (!st.known) st = {};  // a dangling link is created anew
    f.identity = identity_from(st);
    if (mode != file_mode::binary) refuse_own_source(state, name, f.identity);
    if (writes(mode) && is_open_anywhere(state, f.identity, f.path))
      fail_file(error_kind::file_already_open, name, "is already open");
    switch (mode) {
      case file_mode::output: open_output(state, f, name, number, st); break;
      case file_mode::append: open_append(f, name, st); break;
      case file_mode::random: open_record(f, name); break;
      case file_mode::binary: open_binary(f, name, st.known); break;
      case file_mode::input: break;
    }
  }
  state.files.open.emplace(number, std::move(f));
}

void open_text(io_state& state, std::string_view name, int number, std::string text) {
  if (number < 1 || number > 255) fail(error_kind::bad_file_name);
  if (state.files.open.count(number)) fail(error_kind::file_already_open);
  file_slot f;
  f.name = std::string(name);
  f.mode = file_mode::input;
  f.text = readable_text(std::move(text));
  state.files.open.emplace(number, std::move(f));
}

void close_file(io_state& state, int number) {
  auto it = state.files.open.find(number);
  if (it == state.files.open.end()) return;
  std::optional<basic_error> failure = close_slot(state, it->second);
  state.files.open.erase(it);
  if (failure) throw *failure;
}

std::optional<basic_error> close_all_files_nothrow(io_state& state) noexcept {
  std::optional<basic_error> first;
  for (auto& [number, f] : state.files.open) {
    std::optional<basic_error> failure = close_slot(state, f);
    if (failure && !first) first = failure;
  }
  state.files.open.clear();
  return first;
}

void close_all_files(io_state& state) {
  if (std::optional<basic_error> failure = close_all_files_nothrow(state)) throw *failure;
}

void forget_written_files(io_state& state) { state.files.recent.clear(); }

file_slot& file_for(io_state& state, int number) {
  auto it = state.files.open.find(number);
  if (it == state.files.open.end()) fail(error_kind::bad_file_name);
  return it->second;
}

std::string read_line(io_state& state, int number) {
  file_slot& f = file_in_mode(state, number, {file_mode::input});
  const std::string& t = f.text;
  if (f.position >= t.size()) fail(error_kind::input_past_end);
  std::size_t start = f.position, end = start;
  for (;;) {
    auto cr = t.find('\r', end);
    if (cr == std::string::npos) {
      end = t.size();
      f.position = end;
      break;
    }
    // A carriage return right after a line feed of the line does not end it.
    if (cr > start && t[cr - 1] == '\n') {
      end = cr + 1;
      continue;
    }
    end = cr;
    f.position = cr + 1;
    if (f.position < t.size() && t[f.position] == '\n') ++f.position;
    break;
  }
  return t.substr(start, end - start);
}

bool at_end_of_file(io_state& state, int number) {
  file_slot& f = file_for(state, number);
  if (f.mode == file_mode::input) return f.position >= f.text.size();
  return f.at_end;
}

std::string read_record(io_state& state, int number, long record) {
  file_slot& f = file_in_mode(state, number, {file_mode::random});
  if (record <= 0) fail(error_kind::bad_record_number);
  auto length = static_cast<std::size_t>(f.record_length);
  auto start = static_cast<std::size_t>(record - 1) * length;
  std::string bytes(length, '\0');
  if (start < f.text.size())
    f.text.copy(bytes.data(), std::min(length, f.text.size() - start), start);
  return bytes;
}

void write_record(io_state& state, int number, long record, std::string_view bytes) {
  file_slot& f = file_in_mode(state, number, {file_mode::random});
  if (record <= 0) fail(error_kind::bad_record_number);
  auto length = static_cast<std::size_t>(f.record_length);
  std::string buffer(bytes.substr(0, length));
  buffer.resize(length, '\0');
  auto start = static_cast<std::size_t>(record - 1) * length;
  int err = injected_fault(state.files);
  if (!err) err = write_all(f.stream.fd, buffer, static_cast<off_t>(start));
  if (err) fail_errno(err, f.name, "cannot be written");
  if (f.text.size() < start + length) f.text.resize(start + length, '\0');
  f.text.replace(start, length, buffer);
}

std::string read_bytes(io_state& state, int number, std::size_t n) {
  file_slot& f = file_in_mode(state, number, {file_mode::binary});
  std::string bytes(n, '\0');
  std::size_t got = 0;
  if (f.position < f.text.size()) got = f.text.copy(bytes.data(), n, f.position);
  f.position += got;
  if (got < n) f.at_end = true;
  return bytes;
}

std::int16_t read_word(io_state& state, int number) {
  std::string b = read_bytes(state, number, 2);
  auto lo = static_cast<unsigned char>(b[0]), hi = static_cast<unsigned char>(b[1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::uintmax_t file_length(io_state& state, int number) {
  file_slot& f = file_for(state, number);
  switch (f.mode) {
    case file_mode::output: return f.written + f.pending.size();
    case file_mode::append: return f.append_from + f.written + f.pending.size();
    default: return f.text.size();
  }
}

void delete_file(io_state& state, std::string_view name) {
  platform::file_status st;
  auto existing = platform::find_existing(name, st);
  if (!existing) fail(error_kind::file_not_found);
  if (is_open_anywhere(state, identity_from(st), *existing)) fail(error_kind::file_already_open);
  if (st.is_folder()) fail_file(error_kind::access_denied, name, "is a folder");
  if (::unlink(existing->c_str()) != 0) fail_errno(errno, name, "cannot be deleted");
}

void write_to_file(io_state& state, int number, std::string_view text) {
  file_slot& f = file_in_mode(state, number, {file_mode::output, file_mode::append});
  if (f.failed) fail_errno(EIO, f.name, "cannot be written");
  if (int err = injected_fault(state.files)) fail_write(f, err);
  f.pending.append(text);
  if (f.mode == file_mode::output && f.copy_whole) {
    if (f.copy.size() + text.size() <= copy_limit) {
      f.copy.append(text);
    } else {
      f.copy_whole = false;
      f.copy.clear();
    }
  }
  // Only what follows the last carriage return counts for the column.
  std::string_view counted = text;
  if (const auto last_cr = counted.rfind('\r'); last_cr != std::string_view::npos) {
    f.column = 0;
    counted.remove_prefix(last_cr + 1);
  }
  for (char c : counted)
    if (static_cast<unsigned char>(c) >= 32) ++f.column;
  if (f.pending.size() >= flush_threshold) flush_pending(state, f);
}

file_identity identity_of(io_state& state, int number) { return file_for(state, number).identity; }

}  // namespace quorvel::textio
