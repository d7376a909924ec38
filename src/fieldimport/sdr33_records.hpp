#pragma once
// The records of an SDR33 dump, one line each, with the four-character code
// in columns 1 to 4.
//
// Two layouts. In the 4-character layout (the start) point numbers take 4
// columns and numbers 10, and only the codes 08KI, 02TP, 02SO, 07TP, 03NM,
// 03SO and 09F1 are records. In the 16-character layout every field takes
// 16 columns, the code is 02, 03, 07 or 08 followed by any two upper-case
// letters or digits, or 09F1, 09F2, 09MC, 09MD; angles are read in the unit
// of the 00 header (degrees, gons or mils), coordinates in its order, an
// observation without slope distance gives no point, and an 08 record that
// directly follows the observation of the same point (the instrument's own
// reduction of it) is skipped; after a pointing without a distance there is
// no such reduction, and the 08 record is kept.
//
// A line beginning "00" sets the 16-character layout when columns 5 to 9
// read "SDR33", else the 4-character one; its column 41 is the angle unit
// (1 degrees, 2 gons, 4 mils) and its column 45 the coordinate order
// (1 northing first, 2 easting first). A "10" job record sets 16 when its
// column 21 is "1", 4 when it is "2". Columns count characters: a header
// in UTF-8 whose month is "Янв" is longer in bytes than it shows (a header
// that is no UTF-8 counts bytes, as the code pages write one a character).
// A 16-character header whose angle unit or coordinate order is none of
// those stops the conversion, unless the layout given holds over it: no
// observation is read in a unit guessed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fieldimport/pts_output.hpp"
#include "fieldimport/scratch_cut.hpp"
#include "fieldimport/sdr33_layout.hpp"
#include "fieldimport/sdr33_values.hpp"
#include "fieldimport/suffix_points.hpp"
#include "points/polar_reduction.hpp"

namespace quorvel::fieldimport {

// What a conversion made, for its summary.
struct sdr33_tally {
  long setups = 0;                       // station records
  long angle_only = 0;                   // 16-character observations without a distance: no point
  std::vector<long> angle_only_lines{};  // the first few of them
  long own_reductions = 0;  // 08 records after the observation they reduce: not written
};

// A header that cannot be read: what and where, and the option of the
// command line that would say it.
struct sdr33_header_fault {
  std::string what;         // "the 00NM header's angle unit \"X\" (column 41)"
  std::string expected;     // "is none of 1 (degrees), 2 (gons) and 4 (mils)"
  std::string_view option;  // "--angle-unit"
};

// One conversion of one file: what lives from its first line to its last.
struct sdr33_run {
  sdr33_values& values;       // the station and orientation, kept between conversions
  double& backsight_azimuth;  // the program's, shared with the stakeout
  double pi;
  scratch_file& test0;
  pts_output& out;
  suffix_counter counter{};
  sdr33_layout layout{};
  std::string
      observed_id{};  // target of the line just before, when it was an observation with a point
  bool after_observation = false;
  long records_found = 0;  // lines of the record codes, in either layout
  long line_number = 0;    // of the line being converted
  sdr33_tally tally{};
  std::optional<sdr33_header_fault> fault{};  // the conversion stops
};

void convert_sdr33_line(sdr33_run&, std::string_view line);

// The ASCII character in a column (from 1), counted in characters when the
// line is UTF-8, else in bytes; '\0' past the end or on another character.
char character_in_column(std::string_view line, std::size_t column);

// The polar reduction, shared with the other raw-data readers.
using points::null_elevation;
using points::observation;
using points::reduce_observation;
using points::reduced_point;
using points::station_setup;

}  // namespace quorvel::fieldimport
