/*
 * Runs the command line inside the test's process over string streams and hands back its exit
 * status and all it printed. The overload without a file system goes through the other one on the
 * real disk, and so does each row of a table given to expect_runs. Those rows share one file
 * system, so a file written by one row is there for the next.
 */
#include "cli_fixture.hpp"

#include <filesystem>
#include <sstream>

#include "cli/command_line.hpp"
#include "support/headless_backend.hpp"

namespace quorvel::testing {

cli_run run_cli(platform::file_system& fs, const std::vector<std::string>& arguments,
                const cli_setting& setting) {
  std::istringstream in(setting.in);
  std::ostringstream out, err;
  // The progress clock is this running sum, so each reading adds seconds_per_call: 0.1, then 0.2,
  // and so on.
  double seconds = 0;
  cli::environment env{fs,
                       in,
                       out,
                       err,
                       setting.terminal,
                       [] { return platform::headless_backend().now(); },
                       [&] { return seconds += setting.seconds_per_call; }};
  cli_run r;
  r.status = cli::run_command_line(arguments, env);
  r.out = out.str();
  r.err = err.str();
  return r;
}

cli_run run_cli(const std::vector<std::string>& arguments, const cli_setting& setting) {
  platform::real_file_system disk;
  return run_cli(disk, arguments, setting);
}

void expect_runs(platform::file_system& fs, std::span<const said_run> runs) {
  for (const said_run& expected : runs) {
    std::string line;
    for (const std::string& a : expected.arguments) line += a + " ";
    SCOPED_TRACE(line);
    const cli_run r = run_cli(fs, expected.arguments);
    EXPECT_EQ(r.status, expected.status);
    EXPECT_EQ(r.err, expected.message);
  }
}

void copy_example_job() {
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(QUORVEL_SOURCE_DIR) / "examples"))
    std::filesystem::copy_file(entry.path(), entry.path().filename());
}

}  // namespace quorvel::testing
