/*
 * Loads a drawing into one buffer and remembers its device and inode, by which is_the_source later
 * recognises the same file under another name. read_source must therefore succeed before
 * is_the_source is asked.
 */
#include "dxfimport/source_text.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos_names.hpp"

namespace quorvel::dxfimport {

namespace {

// Closes the descriptor on every way out.
struct descriptor {
  int fd = -1;
  ~descriptor() {
    // fd is still -1 when the open failed, and then there is nothing to close.
    if (fd >= 0) ::close(fd);
  }
};

std::string cannot_read(int err) { return std::string(" cannot be read: ") + std::strerror(err) + "."; }

}  // namespace

std::optional<std::string> read_source(std::string_view name, source_text& out) {
  auto path = platform::find_existing(name);
  if (!path) return std::string(source_missing);
  descriptor d;
  // Non-blocking, so that opening a pipe does not wait for a writer.
  d.fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (d.fd < 0) {
    if (errno == ENOENT) return std::string(source_missing);
    if (errno == EISDIR) return std::string(" is a folder.");
    return cannot_read(errno);
  }
  struct stat st {};
  if (::fstat(d.fd, &st) != 0) return cannot_read(errno);
  if (S_ISDIR(st.st_mode)) return std::string(" is a folder.");
  if (!S_ISREG(st.st_mode)) return std::string(" is not a file.");
  out.device = st.st_dev;
  out.inode = st.st_ino;

  // One read of the whole file; a file that grows meanwhile is read on.
  std::size_t capacity = std::size_t(st.st_size) + 1, size = 0;
  // The one byte to spare lets a file of unchanged size meet its end without growing the buffer:
  // 100 bytes get 101, and the next read returns 0.
  auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
  for (;;) {
    // A full buffer must grow before the read, because asking for 0 bytes returns 0 and would pass
    // for the end of the file.
    if (size == capacity) {
      auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
      std::memcpy(larger.get(), bytes.get(), size);
      bytes = std::move(larger);
      capacity *= 2;
    }
    ssize_t got = ::read(d.fd, bytes.get() + size, capacity - size);
    // A signal interrupted the read before it took anything, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return cannot_read(errno);
    if (got == 0) break;
    size += std::size_t(got);
  }
  out.bytes = std::move(bytes);
  out.size = size;
  return std::nullopt;
}

bool is_the_source(const source_text& source, std::string_view name) {
  auto path = platform::find_existing(name);
  struct stat st {};
  // A name with no file behind it cannot be the source, so a new output passes.
  if (!path || ::stat(path->c_str(), &st) != 0) return false;
  return st.st_dev == source.device && st.st_ino == source.inode;
}

}  // namespace quorvel::dxfimport
