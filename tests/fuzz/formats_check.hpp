#pragma once
// What every reader of the formats library must hold on any bytes: it ends,
// a refusal names a line of the bytes and gives no point, its report names
// lines of the bytes, and the points it gives are numbered, finite, and
// written and read back as PTS unchanged.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/formats.hpp"

namespace quorvel::formats::fuzzing {

inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

inline void check_reading(std::string_view bytes, const read_result& r) {
  std::size_t lines = 1;
  for (char c : bytes) lines += c == '\n' || c == '\r';
  if (r.error) {
    check(r.error->line >= 1 && r.error->line <= lines + 1);
    check(r.error->message.starts_with("is not a "));
    check(r.points.empty());
    return;
  }
  // What the report names lies in the bytes: each line listed, in order,
  // no more of them than its count.
  for (const skipped_records& s : r.report.skipped) {
    check(s.count >= s.lines.size() && !s.lines.empty() && !s.what.empty());
    for (std::size_t i = 0; i < s.lines.size(); ++i)
      check(s.lines[i] >= 1 && s.lines[i] <= lines && (i == 0 || s.lines[i - 1] <= s.lines[i]));
  }
  check(r.report.unplaced.size() <= r.report.setups);
  for (const point& p : r.points) {
    check(!p.number.empty() && p.number.find_first_not_of("0123456789") == std::string::npos);
    check(std::isfinite(p.northing) && std::isfinite(p.easting) && std::isfinite(p.elevation));
  }
  const write_result pts = write_pts(r.points, {});
  check(pts.ok());
  const read_result back = read_pts(pts.text, {});
  check(back.ok() && back.points.size() == r.points.size());
  check(write_pts(back.points, {}).text == pts.text);
}

}  // namespace quorvel::formats::fuzzing
