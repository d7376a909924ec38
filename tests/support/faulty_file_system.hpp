#pragma once
// Faults injected into any file system, for the tests of every write, flush,
// close and rename failing in turn.
//
//   platform::memory_file_system disk;
//   faulty_file_system faults(disk, {.fail_at = 3, .error_number = EIO});
//   // the third write or close fails with EIO

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.hpp"

namespace quorvel::testing {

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

class faulty_file_system final : public platform::file_system {
 public:
  faulty_file_system(file_system& inner, fault_plan plan) : inner_(inner), plan_(plan) {}
  long operations() const { return operations_; }  // checked operations so far
  void set_plan(fault_plan plan) {
    plan_ = plan;
    operations_ = 0;
  }
  bool fired() const { return plan_.fail_at > 0 && operations_ >= plan_.fail_at; }

  platform::file_status status(const std::filesystem::path& p) override { return inner_.status(p); }
  platform::file_status name_status(const std::filesystem::path& p) override {
    return inner_.name_status(p);
  }
  std::vector<std::string> folder_names(const std::filesystem::path& f) override {
    return inner_.folder_names(f);
  }
  int read_whole(const std::filesystem::path& p, std::string& b) override {
    return inner_.read_whole(p, b);
  }
  int check_writable(const std::filesystem::path& p) override { return inner_.check_writable(p); }
  int open(const std::filesystem::path& p, platform::open_intent i, unsigned m,
           platform::file_handle& h) override;
  int write_at(platform::file_handle h, std::string_view b, std::int64_t o) override;
  int read_at(platform::file_handle h, std::int64_t o, std::size_t n, std::string& b) override {
    return inner_.read_at(h, o, n, b);
  }
  int read_into(platform::file_handle h, std::int64_t o, char* into, std::size_t n,
                std::size_t& got) override {
    return inner_.read_into(h, o, into, n, got);
  }
  int truncate(platform::file_handle h, std::uintmax_t s) override { return inner_.truncate(h, s); }
  int set_permissions(platform::file_handle h, unsigned m) override {
    return inner_.set_permissions(h, m);
  }
  int set_owner(platform::file_handle h, unsigned o, unsigned g) override {
    return inner_.set_owner(h, o, g);
  }
  int sync(platform::file_handle h) override;
  int close(platform::file_handle h) override;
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
  std::set<platform::file_handle> reading_;
};

}  // namespace quorvel::testing
