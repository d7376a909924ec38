#pragma once
// A second point from a description suffix: "CURB&.5" on point 12 keeps
// 12 with "CURB" and makes a point .5 higher described "TCURB"; "&-.5" makes
// it lower, "BCURB". Created points are numbered above the largest point
// number seen so far in the conversion.
//
//   observed 12 at 5000.25, 4000.5, 101.2, next number 40:
//   CURB&.5   -> "12, 5000.25, 4000.5, 101.2,CURB" and " 40, 5000.25, 4000.5, 101.7,TCURB"
//   .2CURB&1  -> "12, ...,.2CURB" and " 40, ..., 102.2,.2TCURB"
//   CURB&0, CURB&X -> the first line alone
//   .&5       -> the first line, then a failure (a cut of negative length)

#include <string>
#include <string_view>

#include "fieldimport/pts_output.hpp"
#include "fieldimport/scratch_cut.hpp"

namespace quorvel::fieldimport {

// Lives for one conversion; both start at 0.
struct suffix_counter {
  float largest_seen = 0;
  float next_created = 0;
};

void note_point_number(suffix_counter&, float number);

// One reduced observation, coordinates already rounded.
struct observed_point {
  std::string_view number_text;  // as cut
  double northing = 0;
  double easting = 0;
  float elevation = 0;
  std::string_view description;  // as cut
};

// Writes the observed point's line, then the created point's line when the
// suffix asks for one.
void split_description_suffix(scratch_file&, suffix_counter&, const observed_point&, pts_output&);

}  // namespace quorvel::fieldimport
