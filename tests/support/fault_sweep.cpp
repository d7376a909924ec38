/*
 * Measures a job once without faults, then repeats it with a fault at every operation that run
 * counted, first failing once and then from there on. Each run gets its own memory file system
 * holding the same starting files, so nothing carries over between runs. The count from the
 * complete run bounds the loop, which relies on the job doing the same operations each time up to
 * the injected fault.
 */
#include "support/fault_sweep.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

#include "platform/memory_file_system.hpp"
#include "support/faulty_file_system.hpp"

namespace quorvel::testing {

namespace {

struct run_result {
  std::optional<textio::file_error> failure;
  long operations = 0;
  bool fired = false;
  folder_files after;
  bool temporary_left = false;
  std::size_t open_handles = 0;
};

run_result run_once(const folder_files& before, const job_run& job, testing::fault_plan plan) {
  platform::memory_file_system fs;
  for (const auto& [name, bytes] : before) fs.add_file(name, bytes);
  testing::faulty_file_system faults(fs, plan);
  run_result r;
  {
    // The inner block destroys the disk before the counts, names and open handles are read, so
    // whatever its destruction does is already included in them.
    textio::disk disk(faults);
    r.failure = job(disk);
  }
  r.operations = faults.operations();
  r.fired = faults.fired();
  for (const std::string& name : fs.all_names()) {
    // A leading dot is the only mark of a temporary here, so a dot file among the starting files
    // would count as one too.
    if (name.front() == '.') r.temporary_left = true;
    if (auto bytes = fs.contents(name)) r.after[name] = *bytes;
  }
  r.open_handles = fs.open_handles();
  return r;
}

}  // namespace

std::vector<fault_run> sweep_faults(const folder_files& before, const job_run& job,
                                    const std::set<std::string>& may_change) {
  // Counted, never failing.
  run_result complete = run_once(before, job, {.fail_at = LONG_MAX, .renames = true});
  EXPECT_FALSE(complete.failure) << textio::failure_sentence(*complete.failure);
  EXPECT_GE(complete.operations, 2);  // a write and a close at least
  std::vector<fault_run> runs;
  for (long n = 1; n <= complete.operations; ++n) {
    for (bool persist : {false, true}) {
      // Odd operations fail with ENOSPC and even ones with EIO: a complete run of 3 operations
      // gives 6 failing runs, those for 1 and 3 with a full disk, those for 2 with a device error.
      int error_number = n % 2 ? ENOSPC : EIO;
      SCOPED_TRACE(::testing::Message() << "failing from " << n << (persist ? " on" : " once"));
      run_result r = run_once(
          before, job,
          {.fail_at = n, .error_number = error_number, .persist = persist, .renames = true});
      EXPECT_TRUE(r.fired);
      EXPECT_FALSE(r.temporary_left);
      EXPECT_EQ(r.open_handles, 0u);
      for (const auto& [name, bytes] : before) {
        if (may_change.count(name)) continue;
        EXPECT_EQ(r.after.count(name) ? r.after.at(name) : "<gone>", bytes) << name;
      }
      // Without a failure there is no cause to read below, so the run is reported and left out of
      // the result, which may then hold fewer than two runs per operation.
      if (!r.failure) {
        ADD_FAILURE() << "no failure";
        continue;
      }
      EXPECT_EQ(r.failure->cause, error_number == ENOSPC ? textio::file_cause::disk_full
                                                         : textio::file_cause::device_error)
          << textio::failure_sentence(*r.failure);
      runs.push_back({n, persist, r.failure, std::move(r.after)});
    }
  }
  return runs;
}

}  // namespace quorvel::testing
