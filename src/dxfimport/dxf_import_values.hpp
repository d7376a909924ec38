#pragma once
// The DXF import's counters, kept for the whole program run. A conversion
// of 3 points from beginning number 100 leaves point_number 102,
// first_number 100, last_number 102 and points_created 3; one that creates
// no point shows "Created points 100 to 99" and leaves point_number as it
// was.

#include <cstdint>

namespace quorvel::dxfimport {

struct dxf_import_values {
  std::int16_t point_number = 0;  // the last number given to a created point
  float first_number = 0;         // the beginning number of the last conversion
  float last_number = 0;          // the last number shown in a summary
  float points_created = 0;       // reset at the start of each conversion
  std::int16_t text_height = 0;   // of the numbering drawing's labels
};

}  // namespace quorvel::dxfimport
