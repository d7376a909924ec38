#pragma once
// Rectangular to polar: a line's latitude and departure (its north and east
// components) to its direction line of azimuth, quadrant bearing and
// distance, each in DD.MMSS or as a single:
//
//   lat 100, dep 100    ->  "Az:  45   N 45 E   Dist:  141.4214"
//   lat -100, dep -100  ->  "Az:  225   S 45 W   Dist:  141.4214"
//   lat 1E300, dep 1    ->  no line: the distance overflows single precision
//
// Pure: nothing is read or written.

#include <optional>

#include "stakeout/direction.hpp"
#include "textio/errors.hpp"

namespace quorvel::stakeout {

struct polar_result {
  direction polar;                            // its line is what is shown
  std::optional<textio::error_kind> failure;  // overflow: no direction
};

// pi is the program's, 4 x arctangent(1).
polar_result rect_to_polar(double pi, double lat, double dep);

}  // namespace quorvel::stakeout
