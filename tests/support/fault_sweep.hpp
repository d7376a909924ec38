#pragma once
// A job run again and again over a folder in memory whose Nth write, close
// or rename fails, for every N up to the last of a complete run, failing
// once and failing from then on (a disk that stays full). Every failing run
// must give a failure with the cause injected (disk full and device I/O
// error in turn), leave every file that was there as it was (but those the
// job may change), and leave no temporary and nothing open:
//
//   auto runs = sweep_faults({{"job.pts", pts}, {"job.CIN", "old"}}, [](textio::disk& d) {
//     core::line_listener quiet;
//     return cin::write_cin_file(d, "job.pts", "job.CIN", quiet).failure;
//   });
//   for (const fault_run& r : runs) EXPECT_EQ(r.failure->file, "job.CIN");

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "textio/disk.hpp"
#include "textio/file_error.hpp"

namespace quorvel::testing {

using folder_files = std::map<std::string, std::string>;  // name -> bytes

using job_run = std::function<std::optional<textio::file_error>(textio::disk&)>;

struct fault_run {
  long fail_at = 0;
  bool persist = false;
  std::optional<textio::file_error> failure;
  folder_files after;  // every file afterwards
};

// Checks the failing runs as above; gives them for the checks of the job's
// own. The complete run must succeed.
std::vector<fault_run> sweep_faults(const folder_files& before, const job_run& job,
                                    const std::set<std::string>& may_change = {});

}  // namespace quorvel::testing
