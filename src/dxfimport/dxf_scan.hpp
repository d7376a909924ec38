#pragma once
// The points of a drawing: one from every LINE (its start), CIRCLE (its
// centre) and POINT, in the order they stand. An entity begins at a code-0
// group whose value is one of the three names; its point is its first
// code-10 value (easting) and its first code-20 value (northing), in
// whichever order they come. So a colour 10 (62 / 10), a layer named POINT
// (8 / POINT) or a text "LINE" (1 / LINE) is never taken for a point.
//
// Not taken: entities of block definitions (the BLOCKS section: their
// coordinates are relative to the block), entities of the paper space
// (67 / 1), and everything after the EOF group. Z values (code 30) are
// passed over.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvel::dxfimport {

struct found_point {
  double northing = 0;  // code 20
  double easting = 0;   // code 10
};

enum class scan_fault {
  bad_code,          // a code line that is no integer
  entity_unended,    // a LINE, CIRCLE or POINT without its code 10 or 20
  not_a_number,      // a code-10 or code-20 value that is no number
  number_too_large,  // a value beyond the range of a double
};

struct scan_failure {
  scan_fault fault;
  std::size_t line;         // where it shows, from 1
  std::string_view entity;  // the entity being read, if any
};

struct scan_result {
  std::vector<found_point> points;
  std::optional<scan_failure> failure;  // the points before it are kept
};

scan_result scan_dxf_entities(std::string_view text);

// A coordinate value as the program reads numbers: " 4000 ", "-1.5E+03",
// "1.5D3". Nothing but blanks may stand around the number.
enum class value_status { number, not_a_number, too_large };
value_status read_coordinate(std::string_view value, double& out);

}  // namespace quorvel::dxfimport
