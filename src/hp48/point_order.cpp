/*
 * Sorts the points in place and then drops repeated numbers, after which the report can take its
 * smallest and largest straight from the two ends of the list.
 */
#include "hp48/point_order.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace quorvel::hp48 {

void order_points(std::vector<listed_point>& points, core::job_listener& listener) {
  // bit_width is floor(log2 n) + 1, so 1000 points expect 1000 * 10 = 10000 comparisons.
  const std::uint64_t expected =
      points.size() * static_cast<std::uint64_t>(std::bit_width(points.size()));
  std::uint64_t compared = 0;
  // A listener that stops the work leaves the points in some order, and
  // they are not used.
  auto by_number = [&](const listed_point& a, const listed_point& b) {
    // The total given is raised to the count when the estimate proves too low.
    if ((++compared & 0xFFFF) == 0) listener.progress(compared, std::max(expected, compared));
    return a.number < b.number;
  };
  std::stable_sort(points.begin(), points.end(), by_number);
  auto same_number = [](const listed_point& a, const listed_point& b) {
    return a.number == b.number;
  };
  // unique compares neighbours only, so it relies on the sort above.
  points.erase(std::unique(points.begin(), points.end(), same_number), points.end());
}

order_report report_for(const std::vector<listed_point>& ordered) {
  order_report r;
  r.count = static_cast<float>(ordered.size());
  if (!ordered.empty()) {
    r.smallest = ordered.front().number;
    r.largest = ordered.back().number;
  }
  return r;
}

}  // namespace quorvel::hp48
