#pragma once
// Latitude and departure to azimuth, quadrant bearing and distance, and
// angles in the packed DD.MMSS form (123.4530 is 123 degrees 45 minutes 30
// seconds, shown as 123.453).
//
//   lat 100, dep 100   -> "Az:  45   N 45 E   Dist:  141.4214"
//   lat 100, dep 0     -> azimuth 360, N 0 E (due north keeps 360)
//   lat 0, dep 0       -> azimuth 45, N 45 E, distance 0
//   degrees_to_dms(10.1) -> 10.056 (seconds round to 60 and are not carried)

#include <string>

namespace quorvel::stakeout {

struct direction {
  char north_south = 'N';  // 'N' or 'S'
  char east_west = 'E';    // 'E' or 'W'
  double azimuth = 0;      // decimal degrees clockwise from north, above 0 up to 360
  double bearing = 0;      // acute angle with the north-south axis, 0 to 90
  float distance = 0;
  std::string line;  // "Az: " az "   " N/S bearing " " E/W "   Dist: " distance
};

// pi is the program's, 4 x arctangent(1), computed on entry to the main menu.
// Throws basic_error (overflow) for a distance beyond single precision.
direction compute_direction(double pi, double lat, double dep);

// Decimal degrees to DD.MMSS. Minutes are cut, not rounded; seconds are
// rounded (halves to even) and 60 stays 60.
float degrees_to_dms(double degrees);

}  // namespace quorvel::stakeout
