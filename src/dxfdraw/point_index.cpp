/*
 * Keeps the points in a vector whose subscript is the point number, so a look-up needs no search.
 * A pointer from get_index_record points into that vector, and a later put_index_record may move
 * the records, so the index must be filled before such pointers are kept.
 */
#include "dxfdraw/point_index.hpp"

#include <algorithm>

#include "textio/errors.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::dxfdraw {

index_record make_index_record(std::int16_t number, double northing, double easting,
                               float elevation, std::string_view description) {
  index_record r;
  r.number = number;
  r.northing = northing;
  r.easting = easting;
  r.elevation = elevation;
  r.description.fill(' ');
  std::copy_n(description.begin(), std::min(description.size(), r.description.size()),
              r.description.begin());
  return r;
}

void put_index_record(point_index& index, const index_record& record) {
  if (record.number < 1) throw textio::basic_error(textio::error_kind::bad_record_number);
  auto slot = static_cast<std::size_t>(record.number);
  // Point 5 put into an empty index makes slots 0 to 5.
  if (slot >= index.by_number.size()) index.by_number.resize(slot + 1);
  index.by_number[slot] = record;
}

const index_record* get_index_record(const point_index& index, std::string_view point_text) {
  std::int16_t number = 0;
  try {
    number = textio::to_integer(textio::parse_number(point_text));
  } catch (const textio::basic_error&) {
    return nullptr;
  }
  if (number < 1 || static_cast<std::size_t>(number) >= index.by_number.size()) return nullptr;
  const index_record& r = index.by_number[static_cast<std::size_t>(number)];
  // Slots made only by the resize still hold number 0.
  return r.number == 0 ? nullptr : &r;
}

}  // namespace quorvel::dxfdraw
