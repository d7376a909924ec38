/*
 * Finds repeated coordinate pairs by sorting copies of them instead of comparing every point with
 * every other. The first of each run of equal pairs is marked at its original place, and a last
 * pass over the marks restores drawing order.
 */
#include "dxfimport/repeat_removal.hpp"

#include <algorithm>

namespace quorvel::dxfimport {

std::vector<std::size_t> first_appearances(std::span<const found_point> points) {
  // The pairs sorted with their places, so that the repeats of a pair
  // stand together, its first appearance first.
  struct placed {
    double northing, easting;
    std::size_t index;
  };
  std::vector<placed> sorted;
  sorted.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].northing != 0 && points[i].easting != 0)
      sorted.push_back({points[i].northing, points[i].easting, i});
  std::sort(sorted.begin(), sorted.end(), [](const placed& p, const placed& q) {
    if (p.northing != q.northing) return p.northing < q.northing;
    if (p.easting != q.easting) return p.easting < q.easting;
    // std::sort does not keep equal elements in order, so without the index a later repeat could
    // lead its run and be kept.
    return p.index < q.index;
  });
  // For pairs A, B, A the marks are true, true, false, giving indexes 0 and 1.
  std::vector<bool> kept(points.size(), false);
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    bool repeat = k > 0 && sorted[k - 1].northing == sorted[k].northing &&
                  sorted[k - 1].easting == sorted[k].easting;
    if (!repeat) kept[sorted[k].index] = true;
  }
  std::vector<std::size_t> firsts;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (kept[i]) firsts.push_back(i);
  return firsts;
}

}  // namespace quorvel::dxfimport
