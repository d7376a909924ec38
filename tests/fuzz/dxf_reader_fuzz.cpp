// A drawing of arbitrary bytes read as group code / value pairs: the scan
// ends, every point it gives came from a code-10 and a code-20 value, a
// fault names a line of the text, and the repeat removal keeps each pair
// once.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

#include "dxfimport/dxf_scan.hpp"
#include "dxfimport/repeat_removal.hpp"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::dxfimport;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const scan_result r = scan_dxf_entities(text);

  // Each point takes at least four lines: its entity's code 0 and name, and
  // code 10 or 20 with a value, twice over at the least.
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n' || c == '\r';
  check(r.points.size() * 6 <= lines + 6);
  if (r.failure) check(r.failure->line >= 1 && r.failure->line <= lines + 1);

  const auto kept = first_appearances(r.points);
  std::set<std::pair<double, double>> seen;
  std::size_t last = 0;
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const found_point& p = r.points[kept[k]];
    check(p.northing != 0 && p.easting != 0);
    check(seen.insert({p.northing, p.easting}).second);
    check(k == 0 || kept[k] > last);
    last = kept[k];
  }
  for (const found_point& p : r.points)
    check(p.northing == 0 || p.easting == 0 || seen.count({p.northing, p.easting}) == 1);
  return 0;
}
