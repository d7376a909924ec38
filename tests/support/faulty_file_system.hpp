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

#include "platform/file_system_over.hpp"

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

class faulty_file_system final : public platform::file_system_over {
 public:
  faulty_file_system(file_system& inner, fault_plan plan) : file_system_over(inner), plan_(plan) {}
  long operations() const { return operations_; }  // checked operations so far
  void set_plan(fault_plan plan) {
    plan_ = plan;
    operations_ = 0;
  }
  bool fired() const { return plan_.fail_at > 0 && operations_ >= plan_.fail_at; }

  int open(const std::filesystem::path& p, platform::open_intent i, unsigned m,
           platform::file_handle& h) override;
  int write_at(platform::file_handle h, std::string_view b, std::int64_t o) override;
  int sync(platform::file_handle h) override;
  int close(platform::file_handle h) override;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int exchange(const std::filesystem::path& a, const std::filesystem::path& b) override;
  int rename_new(const std::filesystem::path& from, const std::filesystem::path& to) override;
  // Its count of operations has no lock.
  bool safe_for_threads() const override { return false; }

 private:
  int next_fault();  // the error the next checked operation fails with, or 0

  fault_plan plan_;
  long operations_ = 0;
  // Opened only to be read: closing them loses nothing, so it is not checked.
  std::set<platform::file_handle> reading_;
};

}  // namespace quorvel::testing
