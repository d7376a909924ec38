#pragma once
// `quorvel polar LATITUDE DEPARTURE`: rectangular to polar, the line the
// menu's "u" shows, on standard output; the numbers read as the menu reads
// typed ones ("1D2" is 100):
//
//   quorvel polar 100 100    ->  Az:  45   N 45 E   Dist:  141.4214
//   quorvel polar -- -100 -100  ->  Az:  225   S 45 W   Dist:  141.4214

#include <string>

#include "cli/environment.hpp"

namespace quorvel::cli {

int run_polar(environment&, const std::string& latitude, const std::string& departure);

}  // namespace quorvel::cli
