// Repeat removal: each distinct pair once, at its first appearance, exact
// comparison, no pair with a coordinate 0.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "dxfimport/repeat_removal.hpp"

namespace quorvel::dxfimport {
namespace {

TEST(RepeatRemoval, KeepsFirstAppearancesOfPairsWithoutZero) {
  const struct {
    const char* what;
    std::vector<found_point> points;
    std::vector<std::size_t> kept;
  } cases[] = {
      {"two LINEs that start at one point", {{5000, 4000}, {5000, 4000}}, {0}},
      {"a repeat far on keeps the first", {{1, 2}, {3, 4}, {1, 2}, {5, 6}}, {0, 1, 3}},
      {"northing or easting 0 gives nothing", {{0, 4000}, {5000, 0}, {-0.0, 1}, {0, 0}}, {}},
      {"exact comparison",
       {{5000, 4000}, {5000.000000001, 4000}, {5000, 4000.000000001}},
       {0, 1, 2}},
      {"northing and easting swapped are two points", {{1, 2}, {2, 1}}, {0, 1}},
      {"nothing in, nothing out", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(first_appearances(c.points), c.kept);
  }
}

TEST(RepeatRemoval, AgreesWithMarkingEveryRepeatOfEveryRecord) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> small(0, 40);
  std::vector<found_point> points;
  for (int i = 0; i < 3000; ++i) points.push_back({double(small(rng)), double(small(rng)) / 4});
  // Each record in turn marks (zeroes) every record of its pair, itself
  // included, and becomes a point unless a coordinate is 0.
  std::vector<found_point> records = points;
  std::vector<std::size_t> expected;
  for (std::size_t i = 0; i < records.size(); ++i) {
    found_point r = records[i];
    for (found_point& other : records)
      if (other.northing == r.northing && other.easting == r.easting) other = {0, 0};
    if (r.northing != 0 && r.easting != 0) expected.push_back(i);
  }
  EXPECT_EQ(first_appearances(points), expected);
}

}  // namespace
}  // namespace quorvel::dxfimport
