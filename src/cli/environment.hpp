#pragma once
// What the command line works with, given by its caller: the file system,
// the three standard streams and the clocks. The program passes the real
// ones; the tests and the fuzzer a file system in memory and string
// streams, so that nothing of the machine is reached but through here.

#include <functional>
#include <iosfwd>

#include "platform/backend.hpp"
#include "platform/file_system.hpp"

namespace quorvel::cli {

struct environment {
  platform::file_system& fs;
  std::istream& in;              // "-" as a source
  std::ostream& out;             // "-" as an output, listings, help
  std::ostream& err;             // messages, the summary, the progress bar
  bool err_is_terminal = false;  // the progress bar is drawn only on a terminal
  // The date and time of the stakeout report and of LandXML files.
  std::function<platform::clock_reading()> clock = [] { return platform::clock_reading{}; };
  // Seconds from any fixed start: how long the work has lasted.
  std::function<double()> seconds = [] { return 0.0; };
};

// The exit statuses.
inline constexpr int status_done = 0;
inline constexpr int status_file_failed = 1;  // a file could not be converted
inline constexpr int status_usage = 2;        // the command line asks for what cannot be done

}  // namespace quorvel::cli
