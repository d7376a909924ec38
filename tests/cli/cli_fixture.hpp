#pragma once
// The command line run in the test's own process, on any file system, with
// its standard streams as strings and the headless backend's fixed clock
// (1998-03-07 14:05:09).

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.hpp"
#include "platform/memory_file_system.hpp"

namespace quorvel::testing {

struct cli_run {
  int status = -1;
  std::string out, err;
};

struct cli_setting {
  std::string in{};               // standard input
  bool terminal = false;          // standard error is a terminal
  double seconds_per_call = 0.0;  // how the clock of the progress bar moves
};

cli_run run_cli(platform::file_system&, const std::vector<std::string>& arguments,
                const cli_setting& setting = {});
// On the real file system: the test's folder.
cli_run run_cli(const std::vector<std::string>& arguments, const cli_setting& setting = {});

// The example job's files copied into the current folder.
void copy_example_job();

// A run and what it must end with.
struct said_run {
  std::vector<std::string> arguments;
  int status = 0;
  const char* message = "";  // all of standard error
};
void expect_runs(platform::file_system&, std::span<const said_run>);

// The command line over a folder in memory.
class cli_in_memory : public ::testing::Test {
 protected:
  platform::memory_file_system fs;
  cli_run run(const std::vector<std::string>& arguments, const cli_setting& setting = {}) {
    return run_cli(fs, arguments, setting);
  }
  std::string file(const char* name) const { return fs.contents(name).value_or("<none>"); }
};

}  // namespace quorvel::testing
