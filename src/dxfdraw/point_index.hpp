#pragma once
// The points of the drafting's source by point number, held in memory for
// the lookups of the drafting loop: one record per number from 1 to 32767,
// filled in one pass over the source. A later line with the same number
// overwrites the earlier one. Nothing of it is written to disk.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvel::dxfdraw {

struct index_record {
  std::int16_t number = 0;  // 0: no source line carried this number
  double northing = 0, easting = 0;
  float elevation = 0;                 // as read, not clamped
  std::array<char, 20> description{};  // the first 20 characters, blank-padded
};

struct point_index {
  std::vector<index_record> by_number;  // by_number[p] is point p
};

index_record make_index_record(std::int16_t number, double northing, double easting,
                               float elevation, std::string_view description);

// Throws basic_error (bad record number) for a point number below 1.
void put_index_record(point_index&, const index_record&);

// The record of a typed point text: leading blanks skipped, the number read
// and rounded halves to even ("12.6" is 13). Null for a number that no
// source line carried, one outside 1 to 32767, and a text that reads as no
// number or overflows: nothing is ever drawn to such a point.
const index_record* get_index_record(const point_index&, std::string_view point_text);

}  // namespace quorvel::dxfdraw
