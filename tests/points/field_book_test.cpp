// The field book against hand reductions: stations found in the file,
// orientation by the backsight in each way a file gives it, every angle
// convention, repeated shots made one, and the setups it cannot place said.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "points/field_book.hpp"

namespace quorvel::points {
namespace {

struct hand_place {
  double northing, easting, elevation;
};

// Plain trigonometry, angles in degrees.
hand_place hand_polar(hand_place station, double hi, double ht, double azimuth, double zenith,
                      double slope) {
  const double r = std::numbers::pi / 180;
  const double horizontal = slope * std::sin(zenith * r);
  return {station.northing + horizontal * std::cos(azimuth * r),
          station.easting + horizontal * std::sin(azimuth * r),
          station.elevation + hi - ht + slope * std::cos(zenith * r)};
}

void expect_at(const book_point& p, hand_place h) {
  EXPECT_NEAR(p.northing, h.northing, 1e-6) << p.id;
  EXPECT_NEAR(p.easting, h.easting, 1e-6) << p.id;
  EXPECT_NEAR(double(p.elevation), h.elevation, 1e-4) << p.id;
}

const book_point& only(const std::vector<book_point>& points, std::string_view id) {
  static const book_point none{};
  const book_point* found = &none;
  int n = 0;
  for (const book_point& p : points)
    if (p.id == id) found = &p, ++n;
  EXPECT_EQ(n, 1) << id;
  return *found;
}

polar_shot shot(std::string_view target, double circle, double zenith, double distance,
                float height = 1.5f, std::size_t line = 0) {
  polar_shot s;
  s.target = target;
  s.horizontal = circle;
  s.vertical = zenith;
  s.slope_distance = distance;
  s.target_height = height;
  s.line = line;
  return s;
}

// A traverse: station 1 on its coordinates, oriented on 2; point 3 shot
// from it becomes the next station, oriented back on 1, whose shot 4 is
// reduced from 3's computed place.
TEST(FieldBook, TraverseCarriesOnFromComputedStations) {
  field_book b;
  add_coordinates(b, "1", {1000, 2000, 100}, "STN", 1);
  add_coordinates(b, "2", {1000, 2100, 100}, "BS", 2);
  set_up(b, {"1", std::nullopt, 1.5f, {}, 3});
  orient(b, {"2", 10.0, std::nullopt});
  add_shot(b, shot("3", 100, 88, 50));  // azimuth 90 + 90 = 180
  const hand_place three = hand_polar({1000, 2000, 100}, 1.5, 1.5, 180, 88, 50);
  set_up(b, {"3", std::nullopt, 1.6f, {}, 5});
  orient(b, {"1", 200.0, std::nullopt});      // back to 1: azimuth 0, read 200
  add_shot(b, shot("4", 290, 90, 20, 1.3f));  // 90° right of the backsight: 90
  const std::vector<book_point> points = book_points(b);
  ASSERT_EQ(points.size(), 4u);
  expect_at(only(points, "3"), three);
  const hand_place back_azimuth_check{three.northing, three.easting, three.elevation};
  const double to_one =
      std::atan2(2000 - three.easting, 1000 - three.northing) * 180 / std::numbers::pi;
  expect_at(only(points, "4"), hand_polar(back_azimuth_check, 1.6, 1.3, to_one + 90, 90, 20));
  EXPECT_EQ(b.setups, 2u);
  EXPECT_TRUE(b.unplaced.empty());
}

// Each way a setup finds its orientation, in the order they are tried, and
// the setup that finds none reduced on its circle and said.
TEST(FieldBook, OrientationFromTheBacksightInEachForm) {
  struct orientation_case {
    const char* what;
    bool backsight_known;
    std::optional<double> circle, written_azimuth;
    bool first_shot_known;
    double azimuth_of_reading_100;  // what a circle reading of 100 becomes
    bool said;
  } cases[] = {
      // The backsight 2 lies at azimuth 45; the file may say otherwise.
      {"coordinates and reading", true, 10.0, 300.0, false, 45 + 90, false},
      {"written azimuth and reading", false, 10.0, 300.0, false, 300 + 90, false},
      {"written azimuth alone", false, std::nullopt, 300.0, false, 300 + 100, false},
      {"first shot to a known point", false, std::nullopt, std::nullopt, true, 45 + 90, false},
      {"none", false, std::nullopt, std::nullopt, false, 100, true},
  };
  for (const orientation_case& c : cases) {
    SCOPED_TRACE(c.what);
    field_book b;
    add_coordinates(b, "2", {1100, 1100, 100}, "", 1);
    set_up(b, {"1", field_place{1000, 1000, 100}, 1.5f, {}, 2});
    if (c.backsight_known || c.circle || c.written_azimuth)
      orient(b, {c.backsight_known ? "2" : "", c.circle, c.written_azimuth});
    if (c.first_shot_known) add_shot(b, shot("2", 10, 90, std::hypot(100, 100), 1.5f, 3));
    add_shot(b, shot("5", 100, 90, 10, 1.5f, 4));
    expect_at(only(book_points(b), "5"),
              hand_polar({1000, 1000, 100}, 1.5, 1.5, c.azimuth_of_reading_100, 90, 10));
    ASSERT_EQ(b.unplaced.size(), c.said ? 1u : 0u);
    if (c.said) {
      EXPECT_EQ(b.unplaced[0],
                "the setup at line 2 (station 1) has no orientation: its circle readings taken "
                "as azimuths");
    }
  }
}

// The angles a shot may give, each against its hand reduction from a
// station oriented by a written azimuth of 30 at a reading of 10.
TEST(FieldBook, EveryAngleConvention) {
  struct angle_case {
    horizontal_zero horizontal_is;
    double horizontal;
    vertical_zero vertical_from;
    double vertical;
    double azimuth, zenith;
  } cases[] = {
      {horizontal_zero::circle, 60, vertical_zero::zenith, 80, 80, 80},
      {horizontal_zero::azimuth, 60, vertical_zero::horizon, 10, 60, 80},
      {horizontal_zero::backsight, 60, vertical_zero::horizon, -5, 90, 95},
      {horizontal_zero::azimuth, 350, vertical_zero::nadir, 100, 350, 80},
      {horizontal_zero::circle, 0, vertical_zero::zenith, 270, 20, 270},  // face right
  };
  for (const angle_case& c : cases) {
    SCOPED_TRACE(c.azimuth);
    field_book b;
    set_up(b, {"1", field_place{0, 0, 50}, 1.4f, {}, 1});
    orient(b, {"", 10.0, 30.0});
    polar_shot s = shot("2", c.horizontal, c.vertical, 25, 1.8f);
    s.horizontal_is = c.horizontal_is;
    s.vertical_from = c.vertical_from;
    add_shot(b, s);
    expect_at(only(book_points(b), "2"), hand_polar({0, 0, 50}, 1.4, 1.8, c.azimuth, c.zenith, 25));
  }
}

// Both faces of a point and a second round from one setup make one point,
// their mean; a shot far from them is a point of its own; the same id
// from another setup keeps the first value, its difference reported.
TEST(FieldBook, RepeatedShotsByRule) {
  auto run = [](repeat_rule rule) {
    field_book b;
    b.repeats = rule;
    set_up(b, {"1", field_place{0, 0, 0}, 0, {}, 1});
    orient(b, {"", 0.0, 0.0});
    add_shot(b, shot("7", 45.001, 89.999, 100.002, 0, 2));    // face left
    add_shot(b, shot("7", 225.003, 270.003, 100.004, 0, 3));  // face right
    add_shot(b, shot("7", 45.0, 90.0, 100.0, 0, 4));          // a second round
    add_shot(b, shot("7", 47.0, 90.0, 100.0, 0, 5));          // another point called 7
    set_up(b, {"2", field_place{100, 0, 0}, 0, {}, 6});
    orient(b, {"", 0.0, 0.0});
    add_shot(b, shot("7", 135, 90, 100, 0, 7));  // lands 41 m from the first
    return b;
  };
  auto shots_of_7 = [](const field_book& b) {
    std::vector<book_point> points;
    for (const book_point& p : book_points(b))
      if (p.id == "7") points.push_back(p);
    return points;
  };
  {
    const field_book b = run(repeat_rule::mean);
    const std::vector<book_point> points = shots_of_7(b);
    ASSERT_EQ(points.size(), 2u);
    hand_place sum{0, 0, 0};
    for (auto [h, z, d] : {std::tuple{45.001, 89.999, 100.002}, std::tuple{45.003, 89.997, 100.004},
                           std::tuple{45.0, 90.0, 100.0}}) {
      const hand_place p = hand_polar({0, 0, 0}, 0, 0, h, z, d);
      sum = {sum.northing + p.northing / 3, sum.easting + p.easting / 3,
             sum.elevation + p.elevation / 3};
    }
    expect_at(points[0], sum);
    EXPECT_EQ(points[0].line, 2u);
    expect_at(points[1], hand_polar({0, 0, 0}, 0, 0, 47, 90, 100));
    EXPECT_EQ(b.repeated.averaged, 2u);
    EXPECT_EQ(b.repeated.kept_apart, 1u);
    EXPECT_EQ(b.repeated.apart_line, 5u);
    EXPECT_NEAR(b.repeated.apart_distance, 2 * std::numbers::pi / 180 * 100, 0.01);
    EXPECT_EQ(b.repeated.kept_first, 1u);
    EXPECT_EQ(b.repeated.largest_id, "7");
    EXPECT_EQ(b.repeated.largest_line, 7u);
    EXPECT_NEAR(b.repeated.largest_difference, 100 * std::sqrt(2.0) - 100, 0.01);
  }
  {
    const field_book b = run(repeat_rule::first);
    const std::vector<book_point> points = shots_of_7(b);
    ASSERT_EQ(points.size(), 1u);
    expect_at(points[0], hand_polar({0, 0, 0}, 0, 0, 45.001, 89.999, 100.002));
    EXPECT_EQ(b.repeated.kept_first, 4u);
  }
  EXPECT_EQ(shots_of_7(run(repeat_rule::all)).size(), 5u);
}

// A station the file cannot place stands at 0, 0, 0, said once, and a
// later setup on it finds it there; shots before any station are said too.
TEST(FieldBook, UnplacedSetupsSaid) {
  field_book b;
  add_shot(b, shot("1", 0, 90, 10, 0, 1));
  set_up(b, {"100", std::nullopt, 1.5f, {}, 2});
  add_shot(b, shot("101", 90, 90, 10, 1.5f, 3));
  add_shot(b, shot("102", 180, 90, 10, 1.5f, 4));
  set_up(b, {"101", std::nullopt, 1.5f, {}, 5});
  add_shot(b, shot("100", 0, 90, 10, 1.5f, 6));  // its backsight, first and known
  add_shot(b, shot("103", 90, 90, 10, 1.5f, 7));
  set_up(b, {"100", std::nullopt, 1.5f, {}, 8});
  add_shot(b, shot("102", 0, 90, 10, 1.5f, 9));  // the backsight again: 102 is known
  add_shot(b, shot("104", 90, 90, 5, 1.5f, 10));
  ASSERT_EQ(b.unplaced.size(), 2u);
  EXPECT_EQ(b.unplaced[0],
            "the shots from line 1 have neither coordinates nor orientation: reduced at 0, 0, 0 "
            "on their circle");
  EXPECT_EQ(b.unplaced[1],
            "the setup at line 2 (station 100) has neither coordinates nor orientation: reduced "
            "at 0, 0, 0 on its circle");
  const std::vector<book_point> points = book_points(b);
  // 101 at 0, 10; from it, 100 lies at azimuth 270: 103 is 90 right of it, north.
  expect_at(only(points, "103"), {10, 10, 0});
  expect_at(only(points, "100"), {0, 0, 0});  // shot from 101: now a point
  // From 100 again, 102 lies south: 104 is 90 right of it, west.
  expect_at(only(points, "104"), {0, -5, 0});
  EXPECT_EQ(b.repeated.kept_first, 1u);  // 102 from the second setup on 100: the same place
  EXPECT_NEAR(b.repeated.largest_difference, 0, 1e-9);
  EXPECT_EQ(b.setups, 4u);
}

// A station record repeated where the setup is goes on with it; one that
// moves the station is a new setup, its station written as a point once.
TEST(FieldBook, RepeatedStationRecordGoesOnWithTheSetup) {
  field_book b;
  set_up(b, {"1", field_place{10, 20, 30}, 1.5f, "STA", 1});
  add_shot(b, shot("5", 0, 90, 10, 1.5f, 2));
  set_up(b, {"1", field_place{10, 20, 30}, 1.5f, "STA", 3});
  add_shot(b, shot("5", 0, 90, 10.02, 1.5f, 4));  // the same setup: averaged
  set_up(b, {"1", field_place{10, 20, 31}, 1.5f, "STA", 5});
  EXPECT_EQ(b.setups, 2u);
  const std::vector<book_point> points = book_points(b);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].description, "STA");
  expect_at(points[1], {20.01, 20, 30});
  EXPECT_EQ(b.repeated.averaged, 1u);
  EXPECT_EQ(b.repeated.kept_first, 1u);  // the station given 1 m higher
  EXPECT_NEAR(b.repeated.largest_difference, 1, 1e-6);
}

}  // namespace
}  // namespace quorvel::points
