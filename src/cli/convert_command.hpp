#pragma once
// `quorvel convert`: each source converted to its own output, N at once,
// every failure said on standard error as it happens, a batch closed by its
// summary:
//
//   quorvel convert --to pts -d pts -j 8 *.sdr
//   quorvel: b.sdr: ends too soon at line 12
//   quorvel: 39 of 40 files converted; not converted: b.sdr
//
// One failure does not stop the others. An output that exists is never
// replaced without overwrite; two sources of one output are refused, the
// second to claim it. Each conversion has its own disk over the one file
// system of the batch, whose folders are listed once (indexed_file_system.hpp),
// and no lock: conversions of the point stream write their outputs directly,
// the menu's operations in a work folder of their own (work_folder.hpp).
// The folder of -d is checked once, before any source.

#include <optional>
#include <string>
#include <vector>

#include "cli/conversion_routes.hpp"
#include "cli/environment.hpp"
#include "cli/failure.hpp"

namespace quorvel::cli {

struct convert_request {
  std::vector<std::string> sources;   // "-": standard input, alone
  std::optional<std::string> output;  // one source: OUTPUT as named ("-": standard output)
  std::string folder;                 // -d: where the outputs go; "" the current folder
  const kind* from = nullptr;         // --from
  const kind* to = nullptr;           // --to
  unsigned jobs = 1;
  bool overwrite = false;
  bool quiet = false;  // no progress bar, no summary
  convert_options options;
};

struct batch_outcome {
  std::vector<std::vector<failure>> failures;  // of each source; none: converted
  int status = status_done;
};

batch_outcome convert_files(environment&, const convert_request&);

}  // namespace quorvel::cli
