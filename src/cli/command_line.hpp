#pragma once
// The command line: `quorvel COMMAND ...` parsed (CLI11, which writes the
// help texts too) and run, without a terminal. The program calls it with
// its arguments whenever it has any; the menu is for none.
//
//   quorvel convert job.sdr                  SDR33 to job.pts
//   quorvel convert --to pts -d pts -j 8 *.sdr
//   quorvel plot site.pts -o site.png --lines
//   quorvel stakeout site.pts --station 1 --backsight 2 --points 10-14
//   quorvel polar 100 -50
//   quorvel formats
//
// Gives the exit status: 0 done, 1 a file not converted, 2 a usage error.

#include <string>
#include <vector>

#include "cli/environment.hpp"

namespace quorvel::cli {

// The arguments after the program's name.
int run_command_line(const std::vector<std::string>& arguments, environment&);

}  // namespace quorvel::cli
