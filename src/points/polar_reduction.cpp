/*
 * Turns one observation into coordinates: the circle reading becomes an azimuth, the slope
 * distance splits into horizontal and vertical parts, and both are added to the station.
 */
#include "points/polar_reduction.hpp"

#include <cmath>

#include "textio/number_parse.hpp"

namespace quorvel::points {

reduced_point reduce_observation(const station_setup& s, const observation& o, double pi) {
  // Adding 360 keeps the difference from going negative: reading 10 against 350 gives 20.
  double angle_right = o.circle - s.backsight_circle + 360;
  if (angle_right > 360) angle_right -= 360;
  if (angle_right == 360) angle_right = 0;
  double azimuth = angle_right + s.backsight_azimuth;
  if (azimuth > 360) azimuth -= 360;
  if (azimuth == 360) azimuth = 0;
  const double zenith = o.zenith * pi / 180;
  const double bearing = azimuth * pi / 180;
  const double horizontal = std::sin(zenith) * o.slope_distance;
  const double vertical = std::cos(zenith) * o.slope_distance;
  const double instrument = double(s.instrument_height) + double(s.elevation);
  reduced_point point;
  point.elevation = textio::to_single(instrument - double(s.target_height) + vertical);
  // Overrides the sum above, which would have counted the marker as a height.
  if (s.elevation == null_elevation) point.elevation = null_elevation;
  point.northing = s.northing + std::cos(bearing) * horizontal;
  point.easting = s.easting + std::sin(bearing) * horizontal;
  return point;
}

}  // namespace quorvel::points
