#pragma once
// The command line run in the test's own process, on any file system, with
// its standard streams as strings and the headless backend's fixed clock
// (1998-03-07 14:05:09).

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.hpp"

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

}  // namespace quorvel::testing
