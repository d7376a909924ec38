// The direction classes and angles of a curve's vectors, and the radii check.

#include <gtest/gtest.h>

#include <cmath>

#include "dxfdraw/curve.hpp"

namespace quorvel::dxfdraw {
namespace {

// Checks direction_of against the eight compass classes and the zero vector, and radii_agree on
// both sides of its .02 limit. k turns radians into degrees, since 4 * atan(1) is pi, and the same
// k goes into the call and the expected angles.
const double k = 180 / (4 * std::atan(1.0));

TEST(CurveDirection, EveryClassOfTheTable) {
  struct class_case {
    double dE, dN;
    int direction_class;
    double angle;
  };
  const class_case cases[] = {
      {100, 0, 1, 0},    {100, 100, 2, std::atan(1.0) * k},
      {0, 100, 3, 90},   {-100, 100, 4, std::atan(-1.0) * k + 180},
      {-100, 0, 5, 180}, {-100, -100, 6, std::atan(1.0) * k + 180},
      {0, -100, 7, 270}, {100, -100, 8, std::atan(-1.0) * k + 360},
      {1e-300, 0, 1, 0},  // comparisons with 0 are exact
      {-0.0, 5, 3, 90},
  };
  for (const class_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dE << ", " << c.dN);
    auto d = direction_of(c.dE, c.dN, k);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->direction_class, c.direction_class);
    // Equality is exact, so the slanting cases spell the angle as an arctangent times k plus 0,
    // 180 or 360: for 100, -100 that is -45 + 360 = 315.
    EXPECT_EQ(d->angle, c.angle);
  }
  EXPECT_NEAR(direction_of(100, 100, k)->angle, 45, 1e-12);
  EXPECT_NEAR(direction_of(100, -100, k)->angle, 315, 1e-12);
  EXPECT_FALSE(direction_of(0, 0, k).has_value());
  // Negative zero equals 0, so this is still a vector without length.
  EXPECT_FALSE(direction_of(-0.0, 0, k).has_value());
}

TEST(CurveDirection, RadiiAgreeUpToTheSingleValue02) {
  // Either radius may be the longer: a difference of .02 agrees, .0200001 does not.
  const std::tuple<double, double, bool> cases[] = {
      {100, 100, true},     {100, 100.015, true},      {100, 100.02, true},
      {100.02, 100, true},  {100, 100.0200001, false}, {100.0200001, 100, false},
      {100, 100.03, false}, {100, 99.97, false},       {0, 0.02, true},
      {0, 1e300, false},
  };
  for (auto [r1, r2, agree] : cases) {
    SCOPED_TRACE(::testing::Message() << r1 << " and " << r2);
    EXPECT_EQ(radii_agree(r1, r2), agree);
  }
}

}  // namespace
}  // namespace quorvel::dxfdraw
