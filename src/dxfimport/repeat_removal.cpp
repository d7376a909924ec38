#include "dxfimport/repeat_removal.hpp"

#include <algorithm>

namespace quorvel::dxfimport {

std::vector<std::size_t> first_appearances(std::span<const found_point> points) {
  std::vector<std::size_t> order;
  order.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].northing != 0 && points[i].easting != 0) order.push_back(i);
  auto before = [&](std::size_t a, std::size_t b) {
    const found_point &p = points[a], &q = points[b];
    if (p.northing != q.northing) return p.northing < q.northing;
    if (p.easting != q.easting) return p.easting < q.easting;
    return a < b;
  };
  std::sort(order.begin(), order.end(), before);
  // The first of each run of equal pairs is its first appearance.
  std::vector<bool> kept(points.size(), false);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const found_point& p = points[order[k]];
    bool repeat = k > 0 && points[order[k - 1]].northing == p.northing &&
                  points[order[k - 1]].easting == p.easting;
    if (!repeat) kept[order[k]] = true;
  }
  std::vector<std::size_t> firsts;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (kept[i]) firsts.push_back(i);
  return firsts;
}

}  // namespace quorvel::dxfimport
