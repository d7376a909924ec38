#include "dxfimport/repeat_removal.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace quorvel::dxfimport {

namespace {

std::uint64_t bits_of(double v) {
  std::uint64_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// The place of a pair in a table of 2^k slots: its bits mixed (the
// finalizer of MurmurHash3), so that near coordinates spread.
std::size_t slot_of(const found_point& p, std::size_t mask) {
  std::uint64_t h = bits_of(p.northing) * 0x9E3779B97F4A7C15ULL ^ bits_of(p.easting);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  return static_cast<std::size_t>(h) & mask;
}

}  // namespace

std::vector<std::size_t> first_appearances(std::span<const found_point> points) {
  // The pairs met so far in a table open by address, each slot the place
  // of a pair's first appearance plus one (0: empty). Two doubles are equal
  // exactly when their bits are, but for 0 and -0, which are never kept.
  const std::size_t slots = std::bit_ceil(2 * points.size() + 2);
  const std::size_t mask = slots - 1;
  std::vector<std::uint32_t> table(slots, 0);
  std::vector<std::size_t> firsts;
  firsts.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const found_point& p = points[i];
    if (p.northing == 0 || p.easting == 0) continue;
    for (std::size_t s = slot_of(p, mask);; s = (s + 1) & mask) {
      const std::uint32_t held = table[s];
      if (held == 0) {
        table[s] = static_cast<std::uint32_t>(i + 1);
        firsts.push_back(i);
        break;
      }
      const found_point& q = points[held - 1];
      if (bits_of(q.northing) == bits_of(p.northing) && bits_of(q.easting) == bits_of(p.easting))
        break;  // a repeat
    }
  }
  return firsts;
}

}  // namespace quorvel::dxfimport
