#pragma once
// File systems for tests: one held in memory, and faults injected into any
// file system.
//
//   memory_file_system disk;
//   disk.add_file("site.pts", "1,5000,5000,100,CURB\r\n");
//   disk.add_folder("jobs");
//   disk.set_capacity(64 * 1024);         // a small disk: ENOSPC beyond it
//   disk.set_read_only_folder("", true);  // nothing can be created here
//
//   faulty_file_system faults(disk, {.fail_at = 3, .error_number = EIO});
//   // the third write or close fails with EIO

#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/file_system.hpp"

namespace quorvel::platform {

class memory_file_system final : public file_system {
 public:
  void add_file(std::string_view path, std::string_view bytes, unsigned permissions = 0644);
  void add_folder(std::string_view path);
  void add_device(std::string_view path);  // a file that is not regular: /dev/zero, a pipe
  void add_symlink(std::string_view path, std::string_view target);
  void add_hard_link(std::string_view path, std::string_view existing);
  // The bytes of a file, its links followed; nothing when it is not there.
  std::optional<std::string> contents(std::string_view path) const;
  // Every name held, folders included, in order: what a test compares.
  std::vector<std::string> all_names() const;
  void set_capacity(std::size_t bytes);  // all files together; ENOSPC beyond
  void set_read_only_folder(std::string_view folder, bool read_only);
  void set_unreadable(std::string_view path);  // reading it fails with EACCES
  std::size_t open_handles() const { return handles_.size(); }

  file_status status(const std::filesystem::path&) override;
  file_status name_status(const std::filesystem::path&) override;
  std::vector<std::string> folder_names(const std::filesystem::path& folder) override;
  int read_whole(const std::filesystem::path&, std::string& bytes) override;
  int check_writable(const std::filesystem::path&) override;
  int open(const std::filesystem::path&, open_intent, unsigned permissions, file_handle&) override;
  int write_at(file_handle, std::string_view bytes, std::int64_t offset) override;
  int read_at(file_handle, std::int64_t offset, std::size_t n, std::string& bytes) override;
  int truncate(file_handle, std::uintmax_t size) override;
  int set_permissions(file_handle, unsigned permissions) override;
  int set_owner(file_handle, unsigned owner, unsigned group) override;
  int sync(file_handle handle) override { return handles_.count(handle) ? 0 : EBADF; }
  int close(file_handle) override;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int exchange(const std::filesystem::path&, const std::filesystem::path&) override;
  int rename_new(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int remove(const std::filesystem::path&) override;
  // "42", "43", ...: the same names in every run of a test.
  std::string temporary_tag() override { return std::to_string(next_tag_++); }
  // The owner and group of a file, as a test sets them.
  void set_file_owner(std::string_view path, unsigned owner, unsigned group);

 private:
  enum class node_kind { file, folder, device, link };
  struct node {
    node_kind kind = node_kind::file;
    std::string bytes;
    unsigned permissions = 0644;
    unsigned owner = 0, group = 0;
    std::uint64_t inode = 0;
    std::int64_t modified = 0;
    std::string target;  // link: the path it names
    bool unreadable = false;
  };
  struct open_file {
    std::shared_ptr<node> file;
    std::int64_t position = 0;
    bool readable = false;
  };

  static std::string key(const std::filesystem::path&);
  file_status status_of_name(const std::filesystem::path&, bool follow_links) const;
  std::shared_ptr<node> find(const std::string& key, bool follow_links, int depth = 0) const;
  std::shared_ptr<node> make(node_kind kind);
  int check_parent(const std::string& key) const;  // 0 or the error of creating there
  std::size_t used() const;
  void touch(node& n) { n.modified = ++clock_; }

  std::map<std::string, std::shared_ptr<node>> names_;
  std::map<file_handle, open_file> handles_;
  std::set<std::string> read_only_folders_;
  std::optional<std::size_t> capacity_;
  std::uint64_t next_inode_ = 1;
  std::int64_t clock_ = 0;
  file_handle next_handle_ = 3;
  unsigned next_tag_ = 42;
};

// Fault injection: the Nth write or close (counted together, from 1; the
// close of a file opened only to be read is not counted), and rename and
// exchange when asked, fails as the system would with error_number; with
// persist, every later one fails too (a disk that stays full). A failed
// close still releases the file; truncating, which frees room, never fails.
struct fault_plan {
  long fail_at = 0;  // 0: nothing fails
  int error_number = ENOSPC;
  bool persist = false;
  bool renames = false;  // renames and exchanges count and fail too
};

class faulty_file_system final : public file_system {
 public:
  faulty_file_system(file_system& inner, fault_plan plan) : inner_(inner), plan_(plan) {}
  long operations() const { return operations_; }  // checked operations so far
  void set_plan(fault_plan plan) {
    plan_ = plan;
    operations_ = 0;
  }
  bool fired() const { return plan_.fail_at > 0 && operations_ >= plan_.fail_at; }

  file_status status(const std::filesystem::path& p) override { return inner_.status(p); }
  file_status name_status(const std::filesystem::path& p) override { return inner_.name_status(p); }
  std::vector<std::string> folder_names(const std::filesystem::path& f) override {
    return inner_.folder_names(f);
  }
  int read_whole(const std::filesystem::path& p, std::string& b) override {
    return inner_.read_whole(p, b);
  }
  int check_writable(const std::filesystem::path& p) override { return inner_.check_writable(p); }
  int open(const std::filesystem::path& p, open_intent i, unsigned m, file_handle& h) override;
  int write_at(file_handle h, std::string_view b, std::int64_t o) override;
  int read_at(file_handle h, std::int64_t o, std::size_t n, std::string& b) override {
    return inner_.read_at(h, o, n, b);
  }
  int read_into(file_handle h, std::int64_t o, char* into, std::size_t n,
                std::size_t& got) override {
    return inner_.read_into(h, o, into, n, got);
  }
  int truncate(file_handle h, std::uintmax_t s) override { return inner_.truncate(h, s); }
  int set_permissions(file_handle h, unsigned m) override { return inner_.set_permissions(h, m); }
  int set_owner(file_handle h, unsigned o, unsigned g) override {
    return inner_.set_owner(h, o, g);
  }
  int sync(file_handle h) override;
  int close(file_handle h) override;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int exchange(const std::filesystem::path& a, const std::filesystem::path& b) override;
  int rename_new(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int remove(const std::filesystem::path& p) override { return inner_.remove(p); }
  std::string temporary_tag() override { return inner_.temporary_tag(); }
  bool holds_system_paths() const override { return inner_.holds_system_paths(); }

 private:
  int next_fault();  // the error the next checked operation fails with, or 0

  file_system& inner_;
  fault_plan plan_;
  long operations_ = 0;
  // Opened only to be read: closing them loses nothing, so it is not checked.
  std::set<file_handle> reading_;
};

}  // namespace quorvel::platform
