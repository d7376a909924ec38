#pragma once
// What the SDR33 import keeps from one conversion to the next: the occupied
// station and the orientation. All 0 when the program starts, never reset
// by a conversion, each set only by its records, so that a file without a
// station record is reduced from the station the last file left. The
// backsight azimuth, which the stakeout sets too, is the program's.

namespace quorvel::fieldimport {

struct sdr33_values {
  double station_northing = 0, station_easting = 0;  // latest station record, as read
  float station_elevation = 0;                       // latest station record; -9.999 is none
  float instrument_height = 0;                       // latest station record
  float target_height = 0;                           // latest target height record
  double backsight_circle = 0;                       // circle reading to the backsight
};

}  // namespace quorvel::fieldimport
