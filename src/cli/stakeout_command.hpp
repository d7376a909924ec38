#pragma once
// `quorvel stakeout SOURCE.pts --station P --backsight P`: the stakeout's
// report, its blocks as the menu appends them: the header (dated now), the
// set-up on the station sighting the backsight, then a block for each
// foresight, by default every other point of the file in file order:
//
//   quorvel stakeout site.pts --station 1 --backsight 2 --points 10,11,20-23 -o lot7.sav
//
// The report is appended to REPORT (RSO.sav by default, "-" standard
// output) as the menu appends to RSO.sav, whatever the name, unless
// overwrite, which replaces one that holds lines. Nothing is
// appended when the station cannot be set up; a foresight that is not in
// the file is said and left out.

#include <optional>
#include <string>
#include <vector>

#include "cli/environment.hpp"

namespace quorvel::cli {

struct stakeout_request {
  std::string source;  // "-": standard input
  std::string station, backsight;
  std::optional<std::vector<std::string>> points;  // numbers as typed, "20-23" for a run of them
  std::string report = "RSO.sav";
  bool overwrite = false;
};

int run_stakeout(environment&, const stakeout_request&);

}  // namespace quorvel::cli
