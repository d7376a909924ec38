#pragma once
// A total station's field book reduced as a surveyor reduces it: the one
// reduction under every raw-data reader. The readers tell it the records
// in file order (setups, backsights, coordinates, shots); it places and
// orients each setup, reduces each shot through reduce_observation, makes
// repeated shots of a point one point, and says what it could not do.
//
// Setups. A station takes the coordinates its record gives; else those of
// the point of its id already known in the file (a coordinate record, a
// station, a point reduced from an earlier setup: a traverse carries on);
// else it stands at 0, 0, 0, said in unplaced. A station record that
// repeats the setup under way (same station, coordinates and instrument
// height: SurvCE writes one before each backsight) goes on with it.
//
// Orientation, needed by circle readings and angles from the backsight,
// not by azimuths:
//   1. the backsight point's coordinates and the circle reading to it,
//      both known: the azimuth from the station to the backsight;
//   2. else the backsight azimuth the file writes, against the reading
//      (0 without one);
//   3. else, when the setup's first shot is to a point already known, that
//      shot is the backsight the file does not name;
//   4. else none: the circle readings are taken as azimuths, said.
//
//   station 1 at 1000, 2000 (HI 1.5), backsight 2 at 1000, 2100 read 10°
//   shot 3: circle 100°, zenith 90°, 10 m, target 1.5
//     -> azimuth 90 + (100 - 10) = 180: 3 at 990, 2000
//
// Repeated points, by repeat_rule (mean unless told):
//   mean   shots of one id from one setup (faces, rounds) become one point,
//          their mean, unless one lies more than repeat_tolerance from the
//          mean so far: then it is a point of its own ("kept apart"). The id
//          met again otherwise (from another setup, or given by a record)
//          keeps its first value; the difference is reported.
//   first  the first value of an id kept, every later one reported.
//   all    every shot a point of its own.
// Coordinate records are always points of their own, as the file gives
// them; the latest of an id is the one later records find.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "absl/container/flat_hash_map.h"
#include "points/polar_reduction.hpp"

namespace quorvel::points {

struct field_place {
  double northing = 0, easting = 0;
  float elevation = 0;  // null_elevation: none
};

// Where a vertical angle counts from: the zenith, the horizon (up is
// positive; Nikon's "Horizontal" and "Compass"), or the nadir.
enum class vertical_zero { zenith, horizon, nadir };
// What a horizontal angle is: the raw circle reading (oriented by the
// backsight), an azimuth, or the angle right from the backsight.
enum class horizontal_zero { circle, azimuth, backsight };
enum class repeat_rule { first, mean, all };

// Shots of one point from one setup further apart than this (in the file's
// unit) are not one point.
inline constexpr double repeat_tolerance = 0.1;

struct setup_record {
  std::string_view station;       // its id; "" when the file names none
  std::optional<field_place> at;  // the coordinates the record gives
  float instrument_height = 0;
  std::string_view description = {};  // of the station, when it is written as a point
  std::size_t line = 0;
};

struct backsight_record {
  std::string_view point;         // the backsight's id; "" when the file names none
  std::optional<double> circle;   // the circle reading to it, degrees
  std::optional<double> azimuth;  // the backsight azimuth the file writes, degrees
};

struct polar_shot {
  std::string_view target;
  double horizontal = 0;  // degrees
  horizontal_zero horizontal_is = horizontal_zero::circle;
  double vertical = 90;  // degrees
  vertical_zero vertical_from = vertical_zero::zenith;
  double slope_distance = 0;
  float target_height = 0;
  std::string_view description = {};
  std::size_t line = 0;
};

// A point of the book, as it ends.
struct book_point {
  std::string_view id;
  double northing = 0, easting = 0;
  float elevation = 0;
  std::string_view description;
  std::size_t line = 0;  // where it was first given
};

// The repeated points, for the summary of a reading.
struct repeat_report {
  std::size_t averaged = 0;  // shots folded into the mean of their setup's first
  // Values of an id already given, dropped for its first value (from
  // another setup, by a record, or any with first); the largest difference.
  std::size_t kept_first = 0;
  double largest_difference = 0;
  std::string largest_id;
  std::size_t largest_line = 0;
  // Shots too far from their setup's mean to be the same point: points of
  // their own, the first of them named.
  std::size_t kept_apart = 0;
  std::string apart_id;
  std::size_t apart_line = 0;
  double apart_distance = 0;
};

// The book's own bookkeeping, read by nobody but field_book.cpp: small, as
// a long file has one for each point.
struct book_entry {
  std::string_view id, description;
  double northing = 0, easting = 0, elevation = 0;  // the sums of its values
  std::uint32_t line = 0, count = 1;
  std::uint32_t setup = 0;  // the setup of a shot; 0 for what records give
  bool shot = false;
  bool has_elevation = true;
  bool written = true;  // an unplaced station is known at 0, 0, 0 but no point
};

struct book_setup {
  std::size_t number = 0;  // 0: none yet
  std::size_t line = 0;
  std::string station;
  field_place at{};
  bool placed = false;
  float instrument_height = 0;
  backsight_record backsight{};
  std::string backsight_point;
  bool oriented_by_file = false;  // a backsight record was given
  std::size_t shots = 0;
  bool said = false;
  // The orientation once found: the azimuth and circle reading of the zero.
  bool resolved = false, oriented = false;
  double zero_azimuth = 0, zero_circle = 0;
  double zero_angle = 0;  // of angles from the backsight: the reading of the backsight itself
};

struct field_book {
  repeat_rule repeats = repeat_rule::mean;
  std::size_t setups = 0;             // setups met
  std::vector<std::string> unplaced;  // the setups reduced without coordinates or orientation
  repeat_report repeated;
  std::vector<book_entry> entries;  // in file order
  // The entry of each id: a flat table, as every shot looks its id up.
  // The coordinate records are entered in it when an id is first looked
  // up after them (field_book.cpp), so that a file of coordinates alone
  // builds none: the run of their entries not yet in it.
  mutable absl::flat_hash_map<std::string_view, std::size_t> by_id;
  mutable std::size_t unindexed_begin = 0, unindexed_end = 0;
  std::deque<std::string> texts;  // what keep_text keeps, where it stays
  book_setup setup;
  std::size_t last = SIZE_MAX;  // the entry the last point went to; none after a drop
};

// The ids and descriptions the book is given it views, never copies: the
// file's bytes, which outlive the book, or texts a reader made and the book
// keeps (keep_text).
std::string_view keep_text(field_book&, std::string text);

void set_up(field_book&, const setup_record&);
void set_instrument_height(field_book&, float);
void orient(field_book&, const backsight_record&);
void add_coordinates(field_book&, std::string_view id, field_place, std::string_view description,
                     std::size_t line);
void add_shot(field_book&, const polar_shot&);
// Joins text to the description of the point the last shot or record went
// to (a code recorded after its measurement); nothing when it was dropped.
void describe_last(field_book&, std::string_view text);
// The coordinates of a point the book knows, if it does.
std::optional<field_place> known_place(const field_book&, std::string_view id);

// Room for about this many points, so that a long file is not rehashed.
void expect_points(field_book&, std::size_t);

// The points in file order, each repeated point as its rule made it: to
// visit(const book_point&), each at its mean, while the book lives.
template <class Visit>
void for_each_book_point(const field_book& b, Visit visit);
std::vector<book_point> book_points(const field_book&);

// Where a point of the book ends: its own value or the mean of its shots.
field_place place_of(const book_entry&);

template <class Visit>
void for_each_book_point(const field_book& b, Visit visit) {
  for (const book_entry& e : b.entries) {
    if (!e.written) continue;
    const field_place at = place_of(e);
    visit(book_point{e.id, at.northing, at.easting, at.elevation, e.description, e.line});
  }
}

}  // namespace quorvel::points
