#include "stakeout/direction.hpp"

#include <cmath>

#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::stakeout {

namespace {

// Stands in for a zero component so that the arctangent never divides by 0.
constexpr double tiny_component = 1E-20;

std::string direction_line(const direction& d) {
  return "Az: " + textio::format_number(degrees_to_dms(d.azimuth)) + "   " + d.north_south +
         textio::format_number(degrees_to_dms(d.bearing)) + " " + d.east_west +
         "   Dist: " + textio::format_number(d.distance);
}

}  // namespace

direction compute_direction(double pi, double lat, double dep) {
  direction d;
  // The letters come from the components as given, before the substitutes.
  d.north_south = lat < 0 ? 'S' : 'N';
  d.east_west = dep < 0 ? 'W' : 'E';
  d.distance = textio::to_single(std::sqrt(lat * lat + dep * dep));

  if (lat == 0) lat = tiny_component;
  if (dep == 0) dep = tiny_component;
  double a = std::atan(dep / lat);
  a = a * 180 / pi;
  // Into the range above 0 up to 180. Due north the substitute departure is
  // lost when 360 is added, and the azimuth stays 360.
  if (a < 0) {
    a += 180;
  } else if (a > 0) {
    a += 360;
  }
  if (a > 360) a += -360;

  // 360 is due north: its bearing is 0, not 180 - 360.
  double b = a;
  if (b == 360) {
    b = 0;
  } else if (b > 90) {
    b = 180 - b;
  }
  d.bearing = b;

  // A line a hair west of due south also lands on 360 above; west of it the
  // azimuth is 180, not 540.
  if (d.east_west == 'W') a = (a == 360 ? 0 : a) + 180;
  d.azimuth = a;
  d.line = direction_line(d);
  return d;
}

float degrees_to_dms(double degrees) {
  double whole_degrees = std::floor(degrees);
  double fraction = degrees - whole_degrees;
  double minutes = fraction * 60;
  double whole_minutes = std::floor(minutes);
  double seconds = (minutes - whole_minutes) * 60;
  float whole_seconds = float(textio::to_integer(seconds));
  return textio::to_single((whole_degrees + whole_minutes / 100) +
                           double(whole_seconds / 10000.0f));
}

}  // namespace quorvel::stakeout
