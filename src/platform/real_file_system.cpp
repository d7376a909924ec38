#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>

#include "platform/file_system.hpp"
#include "platform/noted_temporaries.hpp"

namespace quorvel::platform {

namespace {

file_status from_stat(const struct stat& st) {
  file_status s;
  s.known = true;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.mode = static_cast<unsigned>(st.st_mode);
  s.owner = static_cast<unsigned>(st.st_uid);
  s.group = static_cast<unsigned>(st.st_gid);
  s.size = static_cast<std::uintmax_t>(st.st_size);
  s.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

// Asks for the memory of a large buffer not yet touched in pages of 2 MB
// where the system has them: a drawing of 11 MB then takes a few page
// faults instead of thousands, each of which costs more than reading the
// page. Only whole pages inside the buffer; a refusal changes nothing.
void in_huge_pages(const char* buffer, std::size_t size) {
  constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(buffer);
  const std::uintptr_t first = (start + huge - 1) & ~(huge - 1);
  const std::uintptr_t last = (start + size) & ~(huge - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// Reads until the room is full or the file ends; gives the bytes read.
int read_into(int fd, char* into, std::size_t room, std::size_t& got) {
  got = 0;
  while (got < room) {
    ssize_t n = ::read(fd, into + got, room - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

// The whole file. A small one is taken into a buffer here; a larger one
// then gets a string of the size the system gives for it (one byte more
// shows that it grew meanwhile) and is read on straight into place.
int read_all(int fd, std::string& bytes) {
  char head[64 * 1024];
  std::size_t size = 0;
  if (int err = read_into(fd, head, sizeof head, size)) return err;
  if (size < sizeof head) {
    bytes.assign(head, size);
    return 0;
  }
  struct stat st {};
  std::size_t expected = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) expected = static_cast<std::size_t>(st.st_size);
  const std::size_t room = std::max(expected + 1, 2 * sizeof head);
  std::string raw;
  raw.reserve(room);
  in_huge_pages(raw.data(), raw.capacity());
  raw.resize(room);
  std::memcpy(raw.data(), head, size);
  for (;;) {
    std::size_t got = 0;
    if (int err = read_into(fd, raw.data() + size, raw.size() - size, got)) return err;
    size += got;
    if (size < raw.size()) break;
    raw.resize(2 * raw.size());
  }
  raw.resize(size);
  bytes = std::move(raw);
  return 0;
}

}  // namespace

bool file_status::is_folder() const { return known && S_ISDIR(mode); }
bool file_status::is_regular() const { return known && S_ISREG(mode); }
bool file_status::is_link() const { return known && S_ISLNK(mode); }

file_status real_file_system::status(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return from_stat(st);
  file_status s;
  s.error_number = errno;
  return s;
}

file_status real_file_system::name_status(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return from_stat(st);
  file_status s;
  s.error_number = errno;
  return s;
}

std::vector<std::string> real_file_system::folder_names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) names.push_back(it->path().filename().string());
  return names;
}

int real_file_system::read_whole(const std::filesystem::path& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = 0;
  try {
    err = read_all(fd, bytes);
  } catch (const std::bad_alloc&) {
    err = ENOMEM;  // a file larger than the memory the process may have
  }
  ::close(fd);  // read only: nothing of the file can be lost here
  return err;
}

int real_file_system::check_writable(const std::filesystem::path& path) {
  return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

int real_file_system::open(const std::filesystem::path& path, open_intent intent,
                           unsigned permissions, file_handle& handle) {
  int flags = O_CLOEXEC;
  switch (intent) {
    case open_intent::create_new: flags |= O_WRONLY | O_CREAT | O_EXCL; break;
    case open_intent::create_temporary:
    case open_intent::create_new_update: flags |= O_RDWR | O_CREAT | O_EXCL; break;
    case open_intent::write_existing: flags |= O_WRONLY; break;
    case open_intent::update_existing: flags |= O_RDWR; break;
    case open_intent::write_device: flags |= O_WRONLY | O_NONBLOCK; break;
    case open_intent::read_existing: flags |= O_RDONLY; break;
  }
  if (intent == open_intent::create_temporary) {
    // Noted before it exists: a signal at any moment finds it noted.
    temporary_creation making;
    if (making.refused()) return EINTR;
    note_temporary(path);
    int fd = ::open(path.c_str(), flags, static_cast<mode_t>(permissions));
    if (fd < 0) {
      int err = errno;
      forget_temporary(path);
      return err;
    }
    handle = fd;
    return 0;
  }
  int fd = ::open(path.c_str(), flags, static_cast<mode_t>(permissions));
  if (fd < 0) return errno;
  if (intent == open_intent::write_device) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  handle = fd;
  return 0;
}

int real_file_system::write_at(file_handle fd, std::string_view bytes, std::int64_t offset) {
  while (!bytes.empty()) {
    ssize_t n = offset < 0 ? ::write(fd, bytes.data(), bytes.size())
                           : ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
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

int real_file_system::read_at(file_handle fd, std::int64_t offset, std::size_t n,
                              std::string& bytes) {
  bytes.assign(n, '\0');
  std::size_t got = 0;
  const int err = read_into(fd, offset, bytes.data(), n, got);
  bytes.resize(got);
  return err;
}

int real_file_system::read_into(file_handle fd, std::int64_t offset, char* into, std::size_t n,
                                std::size_t& got) {
  got = 0;
  while (got < n) {
    ssize_t r =
        ::pread(fd, into + got, n - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return 0;
}

int real_file_system::truncate(file_handle fd, std::uintmax_t size) {
  return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int real_file_system::set_permissions(file_handle fd, unsigned permissions) {
  return ::fchmod(fd, static_cast<mode_t>(permissions)) == 0 ? 0 : errno;
}

int real_file_system::set_owner(file_handle fd, unsigned owner, unsigned group) {
  return ::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0 ? 0 : errno;
}

int real_file_system::sync(file_handle fd) {
  if (::fdatasync(fd) == 0) return 0;
  return errno == EINVAL ? 0 : errno;  // a pipe or a device keeps nothing
}

int real_file_system::close(file_handle fd) { return ::close(fd) == 0 ? 0 : errno; }

int real_file_system::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  forget_temporary(from);
  return 0;
}

int real_file_system::exchange(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0) return errno;
  return 0;
}

int real_file_system::rename_new(const std::filesystem::path& from,
                                 const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    forget_temporary(from);
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // A file system without the flag (NFS, some FUSE): a second name made
  // with link, which fails as well when the name is taken, then the first
  // one removed.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  forget_temporary(from);
  return 0;
}

int real_file_system::remove(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0) return errno;
  forget_temporary(path);
  return 0;
}

std::string real_file_system::temporary_tag() {
  unsigned char random[12];
  std::size_t got = 0;
  while (got < sizeof random) {
    ssize_t n = ::getrandom(random + got, sizeof random - got, GRND_NONBLOCK);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got < sizeof random) {
    // No random bytes yet (early at boot): the clock, the process and a
    // count, stirred, still differ from one call to the next.
    static std::atomic<unsigned long long> count{0};
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    unsigned long long x = static_cast<unsigned long long>(ts.tv_nsec) ^
                           (static_cast<unsigned long long>(ts.tv_sec) << 30) ^
                           (static_cast<unsigned long long>(::getpid()) << 17) ^ count++;
    for (unsigned char& byte : random) {
      x = x * 6364136223846793005ULL + 1442695040888963407ULL;
      byte = static_cast<unsigned char>(x >> 56);
    }
  }
  constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string tag;
  for (unsigned char byte : random) tag += letters[byte % 36];
  return tag;
}

}  // namespace quorvel::platform
