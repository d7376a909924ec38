#pragma once
// A file system held in memory: the tests' folders, and the command line's
// work files that no disk sees.
//
//   memory_file_system disk;
//   disk.add_file("site.pts", "1,5000,5000,100,CURB\r\n");
//   disk.add_folder("jobs");
//   disk.set_capacity(64 * 1024);         // a small disk: ENOSPC beyond it
//   disk.set_read_only_folder("", true);  // nothing can be created here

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

}  // namespace quorvel::platform
