/*
 * Sorts points by number, drops repeats and sums up the result; report_for reads only the two
 * ends, so order_points must run first.
 */
#include "hp48/point_order.hpp"

#include <algorithm>

namespace quorvel::hp48 {

void order_points(std::vector<listed_point>& points) {
  auto by_number = [](const listed_point& a, const listed_point& b) { return a.number < b.number; };
  std::stable_sort(points.begin(), points.end(), by_number);
  auto same_number = [](const listed_point& a, const listed_point& b) {
    return a.number == b.number;
  };
  // unique compares neighbours only, hence the sort before it; its stability keeps the earlier of
  // two equal numbers.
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
