#pragma once
// The polar reduction of a total station's observation: from the occupied
// station, its orientation and the instrument and target heights to the
// northing, easting and elevation of the point sighted. Every raw-data
// reader feeds this one function.
//
//   station 5000, 5000, elevation 100, instrument 5, target 5, backsight
//   azimuth 0, circle = backsight circle, zenith 90, slope distance 100
//     -> 5100, 5000, 100
//   the same with backsight azimuth 90 -> 5000, 5100, 100

namespace quorvel::points {

// The station and orientation an observation is reduced from.
struct station_setup {
  double northing = 0, easting = 0;
  float elevation = 0;  // -9.999: no elevation
  float instrument_height = 0;
  float target_height = 0;
  double backsight_azimuth = 0;
  double backsight_circle = 0;
};

struct observation {
  double slope_distance = 0;
  double zenith = 0;  // degrees
  double circle = 0;  // degrees
};

struct reduced_point {
  double northing = 0, easting = 0;
  float elevation = 0;
};

// The elevation of a point that has none, compared in single precision.
inline constexpr float null_elevation = -9.999f;

// Angle right from the backsight circle, azimuth, then the coordinates,
// every step in double precision; the elevation is held in single. A
// station without elevation gives points without elevation.
reduced_point reduce_observation(const station_setup&, const observation&, double pi);

}  // namespace quorvel::points
