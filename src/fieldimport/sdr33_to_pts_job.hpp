#pragma once
// An SDR33 dump converted to PTS lines appended to the output: coordinate
// and station records copied as points, observations reduced from the
// occupied station, a description suffix adding a point, every field cut
// through the scratch file "test0".
//
//   02TP1   5000      5000      100       5         STA
//   03NM5
//   07TP1   2   90        30
//   09F11   10  100       90        30        WALL&1
//     -> "1, 5000, 5000, 100,STA"        the station, as read
//        "10, 5000, 5100, 100,WALL"      on the backsight's circle: azimuth 90, east
//        " 11, 5000, 5100, 101,TWALL"    the suffix point, 1 higher, numbered above 10
//
// The station, orientation and target height are kept in the values from
// one conversion to the next; the backsight azimuth is the program's, which
// the stakeout sets too. A conversion ends as run_field_conversion_job says.
//
// The layout, angle unit and coordinate order are read from the file's 00
// and 10 records; until the first of them says otherwise they are start's
// (the 4-character layout in degrees, northing first, unless told), and
// what start gives (width_given, ...) holds over them. A 00 header that
// cannot be read fails the conversion as a record of the source:
//   {"job.sdr", read, bad_record, "the 00NM header's angle unit \" \" (column 41)", 1,
//    "is none of 1 (degrees), 2 (gons) and 4 (mils)"}

#include "fieldimport/field_conversion_job.hpp"
#include "fieldimport/sdr33_records.hpp"
#include "fieldimport/sdr33_values.hpp"
#include "textio/disk.hpp"

namespace quorvel::fieldimport {

// A conversion's result with what its summary says.
struct sdr33_result : field_conversion_result {
  long points = 0;  // point lines written
  sdr33_tally tally{};
  std::string_view fault_option{};  // the header that failed: the option that would say it
};

sdr33_result convert_sdr33_file(textio::disk&, const field_conversion_names&, sdr33_values&,
                                double& backsight_azimuth, double pi, field_conversion_listener&,
                                const sdr33_layout& start = {});

}  // namespace quorvel::fieldimport
