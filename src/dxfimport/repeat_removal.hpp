#pragma once
// Which found points become points: each distinct coordinate pair once, at
// its first appearance in the drawing, compared exactly; a pair with either
// coordinate 0 never. A LINE that starts at a POINT therefore adds nothing.

#include <cstddef>
#include <span>
#include <vector>

#include "dxfimport/dxf_scan.hpp"

namespace quorvel::dxfimport {

// The indexes of the points kept, in drawing order. O(n).
std::vector<std::size_t> first_appearances(std::span<const found_point> points);

}  // namespace quorvel::dxfimport
