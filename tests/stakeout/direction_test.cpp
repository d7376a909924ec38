#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "stakeout/direction.hpp"
#include "textio/number_format.hpp"

namespace quorvel::stakeout {
namespace {

class Direction : public ::testing::Test {
 protected:
  const double pi = 4 * std::atan(1.0);  // as the main menu computes it
};

// One row per quadrant and per zero component. The 3-4-5 lines have
// theta = atan(4/3) = 53.130102354 degrees = 53 07' 48.37", and
// 180 - theta = 126.869897646 = 126 52' 11.63".
TEST_F(Direction, QuadrantsAndZeroComponents) {
  struct {
    double lat, dep;
    char ns, ew;
    double azimuth;  // to 1E-9
    const char* line;
  } cases[] = {
      {100, 100, 'N', 'E', 45, "Az:  45   N 45 E   Dist:  141.4214"},
      {-100, 100, 'S', 'E', 135, "Az:  135   S 45 E   Dist:  141.4214"},
      {-100, -100, 'S', 'W', 225, "Az:  225   S 45 W   Dist:  141.4214"},
      {100, -100, 'N', 'W', 315, "Az:  315   N 45 W   Dist:  141.4214"},
      {3, 4, 'N', 'E', 53.130102354, "Az:  53.0748   N 53.0748 E   Dist:  5"},
      {-3, 4, 'S', 'E', 126.869897646, "Az:  126.5212   S 53.0748 E   Dist:  5"},
      {-3, -4, 'S', 'W', 233.130102354, "Az:  233.0748   S 53.0748 W   Dist:  5"},
      {3, -4, 'N', 'W', 306.869897646, "Az:  306.5212   N 53.0748 W   Dist:  5"},
      {100, 0, 'N', 'E', 360, "Az:  360   N 0 E   Dist:  100"},
      {-100, 0, 'S', 'E', 180, "Az:  180   S 0 E   Dist:  100"},
      {0, 50, 'N', 'E', 90, "Az:  90   N 90 E   Dist:  50"},
      {0, -50, 'N', 'W', 270, "Az:  270   N 90 W   Dist:  50"},
      {0, 0, 'N', 'E', 45, "Az:  45   N 45 E   Dist:  0"},
      // A hair west of due south: 180, where the plain steps would give 540.
      {-1E10, -1E-10, 'S', 'W', 180, "Az:  180   S 0 W   Dist:  1E+10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lat) + ", " + std::to_string(c.dep));
    direction d = compute_direction(pi, c.lat, c.dep);
    EXPECT_EQ(d.north_south, c.ns);
    EXPECT_EQ(d.east_west, c.ew);
    EXPECT_NEAR(d.azimuth, c.azimuth, 1E-9);
    EXPECT_EQ(d.line, c.line);
  }
}

TEST_F(Direction, DueNorthKeepsExactly360WithBearingZero) {
  for (double lat : {100.0, 1E-3, 1E12}) {
    SCOPED_TRACE(lat);
    direction d = compute_direction(pi, lat, 0);
    EXPECT_EQ(d.azimuth, 360.0);
    EXPECT_EQ(d.bearing, 0.0);
  }
  // Due south and due east come out whole as well.
  EXPECT_EQ(compute_direction(pi, -5, 0).azimuth, 180.0);
  EXPECT_EQ(compute_direction(pi, 0, 5).bearing, 90.0);
}

TEST_F(Direction, DistanceIsRoundedToSingle) {
  direction d = compute_direction(pi, 0.123456789, 100);
  EXPECT_EQ(d.distance, 100.0000762f);  // sqrt(10000.01524...) in single
  EXPECT_EQ(textio::format_number(d.distance), " 100.0001");
}

// Minutes are cut, seconds rounded halves to even, and 60 seconds stay 60.
TEST(DegreesToDms, PackedForm) {
  struct {
    double degrees;
    const char* shown;
  } cases[] = {
      {45.5, " 45.3"},
      {123 + 45 / 60.0 + 30 / 3600.0, " 123.453"},
      {10.1, " 10.056"},                            // 5' 59.99999...": 60 not carried
      {10 + 59 / 60.0 + 59.7 / 3600.0, " 10.596"},  // 59' 59.7"
      {10 + 59 / 60.0 + 59.4 / 3600.0, " 10.5959"},
      {0.03125, " .0152"},  // 1' 52.5" exactly: to 52
      {0.09375, " .0538"},  // 5' 37.5" exactly: to 38
      {360, " 360"},
      {90, " 90"},
      {0, " 0"},
      {53.130102354, " 53.0748"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(textio::format_number(degrees_to_dms(c.degrees)), c.shown);
  }
}

}  // namespace
}  // namespace quorvel::stakeout
