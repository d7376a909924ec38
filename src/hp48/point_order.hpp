#pragma once
// The converted points put in order of point number, with the numbers that
// the closing report gives.

#include <vector>

#include "hp48/listing_objects.hpp"

namespace quorvel::hp48 {

// Ascending by point number, every number kept, whatever its value; of two
// lines with the same number the first stays. Tells the progress every
// 65,536 comparisons, of about n log2 n.
void order_points(std::vector<listed_point>& points, core::job_listener&);

struct order_report {
  float count = 0;
  float smallest = 9999;  // 9999 and 0 stand when there are no points
  float largest = 0;
};
order_report report_for(const std::vector<listed_point>& ordered);

}  // namespace quorvel::hp48
