#pragma once
// The file system the program works on, as a few primitives: the real one
// for the program, one in memory for the tests (memory_file_system.hpp).
// Every primitive answers 0 or the system's error number (errno), so that
// the file layer above words every failure in one place.
//
// Paths are relative to the current folder unless they are absolute; a
// path's symbolic links are followed by the system unless a primitive says
// otherwise. Nothing here resolves a link itself: an output replaces the
// name it is given, as a name.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::platform {

// What the file system says of an existing file, its symbolic links
// followed (status), or of the name itself (name_status): the device and
// inode tell two names of one file apart.
struct file_status {
  bool known = false;  // false: the name is missing, a dangling link, or stat failed
  std::uint64_t device = 0, inode = 0;
  unsigned mode = 0;              // type and permission bits (st_mode)
  unsigned owner = 0, group = 0;  // st_uid, st_gid
  std::uintmax_t size = 0;
  std::int64_t modified_ns = 0;
  int error_number = 0;  // why stat failed, when not known
  bool is_folder() const;
  bool is_regular() const;
  bool is_link() const;  // of name_status: the name is a symbolic link
};

// An open file of a file system.
using file_handle = int;

enum class open_intent {
  create_new,        // a new file, for writing; EEXIST when the name is taken
  create_temporary,  // as create_new_update, for an output's temporary: noted before it is made and
                     // removed however the program ends until it is renamed or removed
                     // (noted_temporaries.hpp)
  create_new_update,  // a new file, for reading and writing; EEXIST when the name is taken
  write_existing,     // an existing file, written at offsets, not truncated
  update_existing,    // an existing file, read and written at offsets
  write_device,       // a device or a pipe: refused at once (ENXIO) when nobody reads it
  read_existing,      // an existing file, read at offsets: a source read a block at a time
};

class file_system {
 public:
  virtual ~file_system() = default;

  virtual file_status status(const std::filesystem::path&) = 0;
  // The name itself, a symbolic link as a link (lstat): known for a
  // dangling link too.
  virtual file_status name_status(const std::filesystem::path&) = 0;
  bool name_exists(const std::filesystem::path& p) { return name_status(p).known; }
  // The names in a folder ("" is the current folder); none when it cannot
  // be listed.
  virtual std::vector<std::string> folder_names(const std::filesystem::path& folder) = 0;
  // The names in a folder that may be the name in another case: at least
  // every one that is. A file system that keeps its names by their case
  // gives a few; any other may give all of them.
  virtual std::vector<std::string> names_like(const std::filesystem::path& folder,
                                              std::string_view /*name*/) {
    return folder_names(folder);
  }
  // The whole of a file that is there to be read (a regular file).
  virtual int read_whole(const std::filesystem::path&, std::string& bytes) = 0;
  // 0 when the file could be opened for writing (access W_OK).
  virtual int check_writable(const std::filesystem::path&) = 0;

  virtual int open(const std::filesystem::path&, open_intent, unsigned permissions,
                   file_handle&) = 0;
  // Writes every byte at the offset, or where the file stands for offset -1.
  virtual int write_at(file_handle, std::string_view bytes, std::int64_t offset) = 0;
  // Up to n bytes from the offset; fewer at the end of the file.
  virtual int read_at(file_handle, std::int64_t offset, std::size_t n, std::string& bytes) = 0;
  // The same into room the caller made, without a copy between: got tells
  // how many came.
  virtual int read_into(file_handle h, std::int64_t offset, char* into, std::size_t n,
                        std::size_t& got) {
    std::string bytes;
    got = 0;
    if (int err = read_at(h, offset, n, bytes)) return err;
    got = std::min(bytes.size(), n);
    std::memcpy(into, bytes.data(), got);
    return 0;
  }
  virtual int truncate(file_handle, std::uintmax_t size) = 0;
  virtual int set_permissions(file_handle, unsigned permissions) = 0;
  // The owner and group of the file (fchown): refused (EPERM) unless the
  // process may give them.
  virtual int set_owner(file_handle, unsigned owner, unsigned group) = 0;
  // What was written kept on the device (fdatasync), so that an output put
  // in place is whole after a power cut too; 0 for a pipe or a device.
  virtual int sync(file_handle) = 0;
  virtual int close(file_handle) = 0;

  // Puts the file of the name from in the place of the name to, whatever
  // stands there (a symbolic link is replaced, its target untouched).
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Swaps the files of two existing names in one step (renameat2's
  // RENAME_EXCHANGE): a new file put in the place of an old one that is
  // kept at the new one's name, to be swapped back if need be. ENOSYS or
  // EINVAL where the file system cannot.
  virtual int exchange(const std::filesystem::path&, const std::filesystem::path&) {
    return ENOSYS;
  }
  // The same, when nothing stands at to: EEXIST when something does, even
  // a file that appeared a moment before (the check and the rename are one).
  virtual int rename_new(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual int remove(const std::filesystem::path&) = 0;

  // A new part of a temporary's name each time, one that nobody can guess:
  // twelve random letters and digits ("k3x9q2mf7a1c").
  virtual std::string temporary_tag() = 0;
  // Whether jobs in several threads may call it at once without a lock.
  virtual bool safe_for_threads() const { return false; }
  // Whether its paths are the system's own, so that a library may open
  // them by name (GDAL writes its files so) and their temporaries be
  // noted for the signals.
  virtual bool holds_system_paths() const { return false; }
};

// The system's own file system. It holds nothing: one value serves any
// number of jobs at once.
class real_file_system final : public file_system {
 public:
  file_status status(const std::filesystem::path&) override;
  file_status name_status(const std::filesystem::path&) override;
  std::vector<std::string> folder_names(const std::filesystem::path& folder) override;
  int read_whole(const std::filesystem::path&, std::string& bytes) override;
  int check_writable(const std::filesystem::path&) override;
  int open(const std::filesystem::path&, open_intent, unsigned permissions, file_handle&) override;
  int write_at(file_handle, std::string_view bytes, std::int64_t offset) override;
  int read_at(file_handle, std::int64_t offset, std::size_t n, std::string& bytes) override;
  int read_into(file_handle, std::int64_t offset, char* into, std::size_t n,
                std::size_t& got) override;
  int truncate(file_handle, std::uintmax_t size) override;
  int set_permissions(file_handle, unsigned permissions) override;
  int set_owner(file_handle, unsigned owner, unsigned group) override;
  int sync(file_handle) override;
  int close(file_handle) override;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int exchange(const std::filesystem::path&, const std::filesystem::path&) override;
  int rename_new(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int remove(const std::filesystem::path&) override;
  std::string temporary_tag() override;
  bool safe_for_threads() const override { return true; }
  bool holds_system_paths() const override { return true; }
};

}  // namespace quorvel::platform
