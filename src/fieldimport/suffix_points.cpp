/*
 * Turns one reduced observation into one or two PTS lines, the second from a height difference
 * written after "&" in the description. split_description_suffix numbers the second point from the
 * counter that note_point_number maintains, so a number has to be noted before the split that
 * should take account of it.
 */
#include "fieldimport/suffix_points.hpp"

#include "textio/number_parse.hpp"

namespace quorvel::fieldimport {

namespace {

// 1-based position of the first c in text; 0 when there is none.
int position_of(std::string_view text, char c) {
  auto at = text.find(c);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

void note_point_number(suffix_counter& counter, float number) {
  if (number > counter.largest_seen) counter.largest_seen = number;
  if (counter.next_created < counter.largest_seen) counter.next_created = counter.largest_seen + 1;
}

void split_description_suffix(scratch_file& scratch, suffix_counter& counter,
                              const observed_point& point, pts_output& out) {
  const std::string_view d = point.description;
  const int amp = position_of(d, '&');
  if (amp == 0) {
    add_point_line(out, point.number_text, point.northing, point.easting, point.elevation, d);
    return;
  }
  // "CURB&.5" has amp 5, so columns 1 to 4 are kept. The line is written before the suffix is cut
  // and therefore stays in the output when a later cut fails.
  std::string main_description = cut_field(scratch, d, {1, amp - 1});
  add_point_line(out, point.number_text, point.northing, point.easting, point.elevation,
                 main_description);

  const bool led_by_point = position_of(d, '.') == 1;
  std::string shifted[2];  // the middle part, the prefix
  if (led_by_point) {
    // ".2CURB&1" has amp 7: four characters from column 3 give "CURB" and two from column 1 give
    // ".2"; the marker later goes between them.
    const piece parts[] = {{3, amp - 3}, {1, 2}};
    cut_field(scratch, d, parts, shifted);
  }
  std::string suffix[2];  // the value, the base
  // The value is at most six characters long: "&-12.345" counts as -12.34.
  const piece parts[] = {{amp + 1, 6}, {1, amp - 1}};
  cut_field(scratch, d, parts, suffix);

  const float dz = textio::to_single(textio::parse_number(suffix[0]));
  if (dz == 0) return;
  const char marker = dz < 0 ? 'B' : 'T';
  std::string created_description =
      led_by_point ? shifted[1] + marker + shifted[0] : marker + suffix[1];
  // Added in double and rounded to single once, at the end.
  const float created_elevation = textio::to_single(double(dz) + double(point.elevation));
  const float number = counter.next_created;
  counter.next_created = number + 1;
  add_point_line(out, number, point.northing, point.easting, created_elevation,
                 created_description);
}

}  // namespace quorvel::fieldimport
