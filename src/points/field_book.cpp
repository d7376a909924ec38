/*
 * Builds points from a file's setups, backsights, coordinates and shots, told in file order. The
 * book holds the setup under way, the entries in that order and a table from id to entry index. A
 * shot makes sure of a setup, has its orientation found when it needs one, is reduced to
 * coordinates and then meets the repeat rule, which adds an entry, folds the shot into one or
 * drops it. File order matters, since a look-up finds only what was given before it.
 */
#include "points/field_book.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "textio/number_parse.hpp"

namespace quorvel::points {

namespace {

double book_pi() { return 4 * std::atan(1.0); }

bool has_elevation(float z) { return z != null_elevation; }

// How far apart two values of a point are: the horizontal distance, or the
// difference of elevations when that is larger and both have one.
double apart(const field_place& a, const field_place& b) {
  double d = std::hypot(a.northing - b.northing, a.easting - b.easting);
  // Plan and height are not combined: points 0.05 apart in plan and 0.2 in height are 0.2 apart.
  if (has_elevation(a.elevation) && has_elevation(b.elevation))
    d = std::max(d, std::fabs(double(a.elevation) - double(b.elevation)));
  return d;
}

// The entry of a first value.
void set_entry(book_entry& e, field_book& b, std::string_view id, const field_place& p,
               std::string_view description, std::size_t line, bool shot) {
  e.id = id;
  e.description = description;
  e.northing = p.northing;
  e.easting = p.easting;
  e.elevation = double(p.elevation);
  e.has_elevation = has_elevation(p.elevation);
  e.line = std::uint32_t(std::min<std::size_t>(line, UINT32_MAX));
  e.count = 1;
  // Setups count from 1, so 0 never matches the setup of a shot.
  e.setup = shot ? std::uint32_t(b.setup.number) : 0;
  e.shot = shot;
  e.written = true;
}

// Gives an index, not a reference, because a growing vector moves its entries.
std::size_t add_entry(field_book& b, std::string_view id, const field_place& p,
                      std::string_view description, std::size_t line, bool shot) {
  set_entry(b.entries.emplace_back(), b, id, p, description, line, shot);
  return b.entries.size() - 1;
}

// The table of ids with every coordinate record entered, in file order,
// as each would have been when it was read.
absl::flat_hash_map<std::string_view, std::size_t>& ids(const field_book& b) {
  // Assigning lets the latest record win: id 7 at entries 3 and 5 is found at 5. Nameless entries
  // stay out of the table.
  for (std::size_t k = b.unindexed_begin; k < b.unindexed_end; ++k)
    if (!b.entries[k].id.empty()) b.by_id.insert_or_assign(b.entries[k].id, k);
  b.unindexed_begin = b.unindexed_end = 0;
  return b.by_id;
}

// The pointer holds only until an entry is added.
const book_entry* entry_of(const field_book& b, std::string_view id) {
  if (id.empty()) return nullptr;
  const auto at = ids(b).find(id);
  return at == b.by_id.end() ? nullptr : &b.entries[at->second];
}

void note_kept_first(field_book& b, std::string_view id, double difference, std::size_t line) {
  repeat_report& r = b.repeated;
  ++r.kept_first;
  // The first drop is always recorded, even with difference 0; on a tie the earlier one stays.
  if (r.kept_first == 1 || difference > r.largest_difference) {
    r.largest_difference = difference;
    r.largest_id = id;
    r.largest_line = line;
  }
  // No entry took the value, so a description that follows must not be joined to an older point.
  b.last = SIZE_MAX;
}

// A value given for an id that may have one already, by a record or a
// shot, under the book's rule.
void add_value(field_book& b, std::string_view id, const field_place& p,
               std::string_view description, std::size_t line, bool shot) {
  // Nameless points cannot repeat one another; each gets its own entry.
  if (id.empty()) {
    b.last = add_entry(b, id, p, description, line, shot);
    return;
  }
  // One look-up: the id is entered as the entry it would be.
  const auto [known, added] = ids(b).try_emplace(id, b.entries.size());
  // The index just put in the table is the one add_entry now fills. Under all, an id already known
  // keeps its old index.
  if (added || b.repeats == repeat_rule::all) {
    b.last = add_entry(b, id, p, description, line, shot);
    return;
  }
  book_entry& e = b.entries[known->second];
  // Filled in place, so the table stays right and the point takes the station's position in the
  // order.
  if (!e.written) {  // an unplaced station: now a point
    set_entry(e, b, id, p, description, line, shot);
    b.last = known->second;
    return;
  }
  // Measured from the mean so far, not from the first shot: after 100.00 and 100.04 the mean is
  // 100.02, so 100.11 is 0.09 off and still joins.
  const double difference = apart(place_of(e), p);
  const bool same_setup = shot && e.shot && e.setup == b.setup.number;
  if (b.repeats == repeat_rule::mean && same_setup) {
    if (difference <= repeat_tolerance) {
      // Sums are stored and place_of divides them by count, so both must change together.
      e.northing += p.northing;
      e.easting += p.easting;
      e.elevation += double(p.elevation);
      ++e.count;
      ++b.repeated.averaged;
      b.last = known->second;
      return;
    }
    repeat_report& r = b.repeated;
    if (r.kept_apart++ == 0) {
      r.apart_id = id;
      r.apart_line = line;
      r.apart_distance = difference;
    }
    // The table still points to the first entry, so later shots of this id are compared with its
    // mean, not with this point.
    b.last = add_entry(b, id, p, description, line, shot);
    return;
  }
  note_kept_first(b, id, difference, line);
}

// The implicit setup of shots that no station record leads.
void ensure_setup(field_book& b, std::size_t line) {
  if (b.setup.number != 0) return;
  // set_up replaces the whole setup, so an instrument height told earlier is handed on here.
  set_up(b, {"", std::nullopt, b.setup.instrument_height, {}, line});
}

std::string setup_name(const book_setup& s) {
  if (s.station.empty()) return "the shots from line " + std::to_string(s.line);
  return "the setup at line " + std::to_string(s.line) + " (station " + s.station + ")";
}

// Finds the setup's orientation for the first shot that needs one.
void resolve_orientation(field_book& b, const polar_shot& shot, bool first_shot) {
  book_setup& s = b.setup;
  if (s.resolved) return;
  s.resolved = true;
  const backsight_record& bs = s.backsight;
  // Looked up at the shot, not when the backsight was read, so coordinates given in between count.
  const std::optional<field_place> to =
      s.backsight_point.empty() ? std::nullopt : known_place(b, s.backsight_point);
  auto azimuth_to = [&](const field_place& p) {
    // Easting comes first, which makes the angle clockwise from north. A point due west gives -90,
    // turned to 270.
    double a = std::atan2(p.easting - s.at.easting, p.northing - s.at.northing) * 180 / book_pi();
    return a < 0 ? a + 360 : a;
  };
  // Angles from the backsight need no reading to it.
  const bool from_backsight = shot.horizontal_is == horizontal_zero::backsight;
  s.zero_angle = 0;
  if (s.placed && to && (bs.circle || from_backsight)) {
    s.oriented = true;
    s.zero_azimuth = azimuth_to(*to);
    s.zero_circle = bs.circle.value_or(0);
    return;
  }
  if (bs.azimuth) {
    s.oriented = true;
    s.zero_azimuth = *bs.azimuth;
    s.zero_circle = bs.circle.value_or(0);
    return;
  }
  // A shot to the station itself has no direction to orient by. Otherwise its reading becomes the
  // zero: a known point at azimuth 90 read as 30 makes a later reading of 50 the azimuth 110.
  if (!s.oriented_by_file && first_shot && s.placed && shot.target != s.station) {
    if (const std::optional<field_place> seen = known_place(b, shot.target)) {
      s.oriented = true;
      s.zero_azimuth = azimuth_to(*seen);
      s.zero_circle = s.zero_angle = shot.horizontal;
      return;
    }
  }
  // With both zeros at 0 a circle reading passes through as the azimuth.
  s.oriented = false;
  s.zero_azimuth = 0;
  s.zero_circle = 0;
}

// At most one message for each setup, however many shots it has.
void say_setup(field_book& b, bool needs_orientation) {
  book_setup& s = b.setup;
  if (s.said) return;
  s.said = true;
  const bool unoriented = needs_orientation && !s.oriented;
  if (s.placed && !unoriented) return;
  // "the setup at line 12 (station 5) has", or "the shots from line 3 have"
  // when no station leads them.
  const bool plural = s.station.empty();
  std::string words = setup_name(s) + (plural ? " have " : " has ");
  if (!s.placed && unoriented)
    words += std::string("neither coordinates nor orientation: reduced at 0, 0, 0 on ") +
             (plural ? "their" : "its") + " circle";
  else if (!s.placed)
    words += plural ? "no station: reduced at 0, 0, 0" : "no coordinates: reduced at 0, 0, 0";
  else
    words += "no orientation: " + std::string(plural ? "their" : "its") +
             " circle readings taken as azimuths";
  b.unplaced.push_back(std::move(words));
}

// Exact equality: the smallest change in a coordinate starts a new setup.
bool same_place(const field_place& a, const field_place& b) {
  return a.northing == b.northing && a.easting == b.easting && a.elevation == b.elevation;
}

}  // namespace

field_place place_of(const book_entry& e) {
  // A single value is returned undivided; a mean elevation is rounded to single only after the
  // division.
  if (e.count == 1)
    return {e.northing, e.easting, e.has_elevation ? float(e.elevation) : null_elevation};
  const double n = e.count;
  const float z = e.has_elevation ? textio::to_single(e.elevation / n) : null_elevation;
  return {e.northing / n, e.easting / n, z};
}

void expect_points(field_book& b, std::size_t n) {
  b.by_id.reserve(n);
  b.entries.reserve(n);
}

// Also finds an unplaced station, at 0, 0, 0; set_up checks written to tell it from a placed one.
std::optional<field_place> known_place(const field_book& b, std::string_view id) {
  if (const book_entry* e = entry_of(b, id)) return place_of(*e);
  return std::nullopt;
}

void set_up(field_book& b, const setup_record& r) {
  book_setup& s = b.setup;
  field_place at{0, 0, 0};
  bool placed = false;
  if (r.at) {
    at = *r.at;
    placed = true;
  } else if (const book_entry* e = entry_of(b, r.station); e && e->written) {
    at = place_of(*e);
    placed = true;
  }
  // Compared before the setup is overwritten below. A setup without a station id never counts as
  // repeated.
  const bool repeats_setup = s.number != 0 && !r.station.empty() && r.station == s.station &&
                             placed == s.placed && same_place(at, s.at) &&
                             r.instrument_height == s.instrument_height;
  if (r.at) {
    // The setup stands at the record's coordinates even when the book keeps an earlier value for
    // the id.
    const book_entry* e = entry_of(b, r.station);
    const double d = e && e->written ? apart(place_of(*e), at) : 0;
    // A station given again where it was is no new value.
    if (!e || !e->written || (d > 0.0005 && b.repeats == repeat_rule::all))
      add_value(b, r.station, at, r.description, r.line, false);
    else if (d > 0.0005)
      note_kept_first(b, r.station, d, r.line);
  }
  // Going on with the setup keeps its number, shot count and orientation.
  if (repeats_setup) return;
  ++b.setups;
  s = book_setup{};
  s.number = b.setups;
  s.line = r.line;
  s.station = r.station;
  s.at = at;
  s.placed = placed;
  s.instrument_height = r.instrument_height;
  // An unplaced station stands at 0, 0, 0 in the frame of its shots: a
  // later setup on it finds it there.
  if (!placed && !r.station.empty() && ids(b).find(r.station) == b.by_id.end()) {
    // Known to look-ups but left out of the points until a value is given for it. The look-up
    // above has already emptied the unindexed run, so this entry is not in it.
    const std::size_t hidden = add_entry(b, r.station, at, {}, r.line, false);
    b.entries[hidden].written = false;
    b.by_id.emplace(r.station, hidden);
  }
}

// Holds for the shots that follow, until a new setup brings its own height.
void set_instrument_height(field_book& b, float height) { b.setup.instrument_height = height; }

// Must follow the setup's record, as a new setup clears the backsight. A second backsight within a
// setup makes the next shot that needs it find the orientation afresh.
void orient(field_book& b, const backsight_record& r) {
  book_setup& s = b.setup;
  s.backsight = r;
  s.backsight_point = r.point;
  s.backsight.point = {};
  s.oriented_by_file = true;
  s.resolved = false;
}

void add_coordinates(field_book& b, std::string_view id, field_place p,
                     std::string_view description, std::size_t line) {
  const std::size_t k = add_entry(b, id, p, description, line, false);
  b.last = k;
  if (id.empty()) return;
  // Entered later (ids), with the run of records it follows.
  if (b.unindexed_end != k) ids(b);
  // The run must be unbroken. With entries 0 and 1 named, 2 nameless and 3 named, the run 0 to 2
  // is entered in the table first and a new one starts at 3.
  if (b.unindexed_begin == b.unindexed_end) b.unindexed_begin = k;
  b.unindexed_end = k + 1;
}

void add_shot(field_book& b, const polar_shot& shot) {
  ensure_setup(b, shot.line);
  book_setup& s = b.setup;
  const bool needs_orientation = shot.horizontal_is != horizontal_zero::azimuth;
  // Comes before the shot is counted, since the first shot may serve as the backsight, and before
  // say_setup, which reports the outcome.
  if (needs_orientation) resolve_orientation(b, shot, s.shots == 0);
  ++s.shots;
  say_setup(b, needs_orientation);
  station_setup at{.northing = s.at.northing,
                   .easting = s.at.easting,
                   .elevation = s.at.elevation,
                   .instrument_height = s.instrument_height,
                   .target_height = shot.target_height,
                   .backsight_azimuth = 0,
                   .backsight_circle = 0};
  if (shot.horizontal_is == horizontal_zero::circle) {
    at.backsight_azimuth = s.zero_azimuth;
    at.backsight_circle = s.zero_circle;
  } else if (shot.horizontal_is == horizontal_zero::backsight) {
    at.backsight_azimuth = s.zero_azimuth;
    // Usually 0; it is the first shot's own angle when that shot gave the orientation.
    at.backsight_circle = s.zero_angle;
  }
  double zenith = shot.vertical;
  // 5 degrees above the horizon is zenith 85; 100 from the nadir is zenith 80.
  if (shot.vertical_from == vertical_zero::horizon) zenith = 90 - shot.vertical;
  if (shot.vertical_from == vertical_zero::nadir) zenith = 180 - shot.vertical;
  const reduced_point p =
      reduce_observation(at, {shot.slope_distance, zenith, shot.horizontal}, book_pi());
  add_value(b, shot.target, {p.northing, p.easting, p.elevation}, shot.description, shot.line,
            true);
}

void describe_last(field_book& b, std::string_view text) {
  // After a drop last is SIZE_MAX, which fails this test.
  if (b.last >= b.entries.size() || text.empty()) return;
  std::string_view& d = b.entries[b.last].description;
  std::string joined(d);
  if (!joined.empty()) joined += ' ';
  joined.append(text);
  // The entry only views its description, so the joined text needs a place in the book.
  d = keep_text(b, std::move(joined));
}

std::string_view keep_text(field_book& b, std::string text) {
  if (text.empty()) return {};
  // A deque does not move its elements when it grows at the end, so earlier views stay valid.
  return b.texts.emplace_back(std::move(text));
}

std::vector<book_point> book_points(const field_book& b) {
  std::vector<book_point> points;
  points.reserve(b.entries.size());
  for_each_book_point(b, [&](const book_point& p) { points.push_back(p); });
  return points;
}

}  // namespace quorvel::points
