// Carlson RW5 (SurvCE raw data). One record a line: a record type, then
// fields of a one- or two-letter field code and its value, and a note led by
// "--" that runs to the end of the line, commas and all:
//
//   OC,OP111,N 16556174.237,E 942130.662,EL 16.404
//   BK,OP111,BP108,BS0.00000,BC0.00000
//   LS,HI5.684,HR5.500
//   SS,OP111,FP108,AR0.00000,ZE0.00017,SD3.3566,--FENCE1
//
// MO sets the distance unit (UN 0 feet, 1 metres, 2 US feet), the angle unit
// (AU 0 degrees as DDD.MMSS, 1 gons) and the scale factor of horizontal
// distances (SF). SP stores a point, OC occupies a station (written as a
// point when the file gives it new coordinates), BK orients from the
// backsight's azimuth BS, or, when BS is empty, from the coordinates of the
// station and the backsight point BP. SS and TR are reduced at once; BD, BR,
// FD and FR are the faces of a set: the direct and reverse pointings to a
// foresight are averaged, each face against the backsight pointing of the
// same face, into one point when the set ends (at the next record that is
// none of them, LS aside). Backsight pointings give no point. A line led by
// "--" is a note: the records a note quotes are not read. Bytes that are not
// UTF-8 are kept as they are.

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/reading.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::formats {

namespace {

constexpr std::string_view kind = "Carlson RW5";

struct rw5_field {
  std::string_view code;  // "OP", "N", "--"
  std::string_view value;
};

// A record views its fields, kept in a list that the next record reuses.
struct rw5_record {
  std::string_view type;
  std::span<const rw5_field> fields{};
  std::size_t line = 0;

  std::optional<std::string_view> get(std::string_view code) const {
    for (const rw5_field& f : fields)
      if (f.code == code) return f.value;
    return std::nullopt;
  }
  std::string_view note() const { return get("--").value_or(""); }
};

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

constexpr std::string_view record_types[] = {"JB", "MO", "OC", "BK", "LS", "SS",  "TR", "BD",
                                             "BR", "FD", "FR", "SP", "OF", "GPS", "GS"};

bool is_record_type(std::string_view type) {
  for (std::string_view t : record_types)
    if (t == type) return true;
  return false;
}

// The field codes: "N 5000" and "E 5000" carry a blank, "EL100" none.
rw5_field field_of(std::string_view text) {
  std::size_t letters = 0;
  while (letters < text.size() && letters < 2 && is_upper(text[letters])) ++letters;
  return {text.substr(0, letters), trimmed(text.substr(letters))};
}

// The record of a line, its fields added to the list; nothing when the
// line is no record.
std::optional<rw5_record> record_of(std::string_view line, std::size_t number,
                                    std::vector<rw5_field>& list) {
  rw5_record r;
  r.line = number;
  list.clear();
  const std::size_t comma = line.find(',');
  r.type = line.substr(0, comma);
  if (!is_record_type(r.type)) return std::nullopt;
  std::size_t at = comma;
  while (at != std::string_view::npos) {
    std::string_view rest = line.substr(at + 1);
    if (rest.starts_with("--")) {
      list.push_back({"--", rest.substr(2)});
      break;
    }
    const std::size_t next = rest.find(',');
    std::string_view text = rest.substr(0, next);
    at = next == std::string_view::npos ? next : at + 1 + next;
    if (trimmed(text).empty()) continue;
    rw5_field f = field_of(text);
    if (f.code.empty()) return std::nullopt;
    list.push_back(f);
  }
  r.fields = list;
  return r;
}

struct known_point {
  double northing = 0, easting = 0, elevation = no_elevation;
};

// The points the file has given, by name, the latest of a name counting.
// Indexed only when a record asks for one, so a file that never asks pays
// nothing; the names are views of the file's bytes.
struct known_points {
  std::vector<std::pair<std::string_view, known_point>> given;
  std::unordered_map<std::string_view, std::size_t> index;
  std::size_t indexed = 0;

  void add(std::string_view name, known_point p) { given.emplace_back(name, p); }
  const known_point* find(std::string_view name) {
    for (; indexed < given.size(); ++indexed) index.insert_or_assign(given[indexed].first, indexed);
    const auto at = index.find(name);
    return at == index.end() ? nullptr : &given[at->second].second;
  }
};

// A pointing of a set, the angle as the face read it.
struct pointing {
  std::string_view target;
  bool reverse = false;
  double angle = 0;   // degrees, from the set's zero
  double zenith = 0;  // degrees, as read
  double slope = 0;
  float target_height = 0;
  std::string_view note;
};

struct rw5_state {
  points::station_setup station{};
  std::string_view station_name;
  bool gons = false;
  double scale = 1;
  linear_unit unit = linear_unit::unknown;
  known_points known;
  std::vector<pointing> set_backsights, set_foresights;
  point_list list;
};

std::optional<double> angle(const rw5_state& s, std::string_view text) {
  if (s.gons) {
    if (auto v = read_number(text)) return *v * degrees_per_gon;
    return std::nullopt;
  }
  return dms_degrees(text);
}

float single(double value) { return textio::to_single(value); }

void remember(rw5_state& s, std::string_view name, double northing, double easting,
              double elevation) {
  s.known.add(name, known_point{northing, easting, elevation});
}

void add_point(rw5_state& s, std::string_view name, double northing, double easting,
               double elevation, std::string_view note) {
  remember(s, name, northing, easting, elevation);
  s.list.add(name, northing, easting, elevation, note);
}

// The angle right of a shot from whichever angle the record gives.
std::optional<double> angle_right(const rw5_state& s, const rw5_record& r) {
  if (auto a = r.get("AR")) return angle(s, *a);
  if (auto a = r.get("AL")) {
    if (auto v = angle(s, *a)) return 360 - *v;
  }
  if (auto a = r.get("DR")) {
    if (auto v = angle(s, *a)) return 180 + *v;
  }
  if (auto a = r.get("DL")) {
    if (auto v = angle(s, *a)) return 180 - *v;
  }
  if (auto a = r.get("AZ")) {
    if (auto v = angle(s, *a)) return *v - s.station.backsight_azimuth;
  }
  return std::nullopt;
}

// Slope distance and zenith of a shot, the horizontal part scaled.
struct shot_geometry {
  double slope = 0, zenith = 0;
};

std::optional<shot_geometry> geometry(const rw5_state& s, const rw5_record& r) {
  std::optional<double> zenith;
  if (auto z = r.get("ZE"))
    zenith = angle(s, *z);
  else if (auto va = r.get("VA")) {
    if (auto v = angle(s, *va)) zenith = 90 - *v;
  }
  std::optional<double> horizontal, vertical;
  if (auto sd = r.get("SD")) {
    auto d = read_number(*sd);
    if (!d || !zenith) return std::nullopt;
    const double z = *zenith * reduction_pi() / 180;
    horizontal = *d * std::sin(z);
    vertical = *d * std::cos(z);
  } else if (auto hd = r.get("HD")) {
    horizontal = read_number(*hd);
    if (auto ce = r.get("CE"))
      vertical = read_number(*ce);
    else if (zenith)
      vertical = horizontal ? *horizontal / std::tan(*zenith * reduction_pi() / 180) : 0;
    else
      vertical = 0;
  }
  if (!horizontal || !vertical || !std::isfinite(*vertical)) return std::nullopt;
  if (s.scale == 1 && r.get("SD") && zenith)
    return shot_geometry{*read_number(*r.get("SD")), *zenith};
  const double h = *horizontal * s.scale;
  return shot_geometry{std::hypot(h, *vertical), std::atan2(h, *vertical) * 180 / reduction_pi()};
}

void reduce(rw5_state& s, std::string_view target, double right, shot_geometry g,
            float target_height, std::string_view note) {
  points::station_setup setup = s.station;
  setup.target_height = target_height;
  const points::reduced_point p =
      points::reduce_observation(setup, {g.slope, g.zenith, right}, reduction_pi());
  add_point(s, target, p.northing, p.easting, double(p.elevation), note);
}

// The mean of angles near the first one: 359.9 and 0.1 average to 0.
double mean_angle(const std::vector<double>& angles) {
  double sum = 0;
  for (double a : angles) sum += std::remainder(a - angles.front(), 360.0);
  return angles.front() + sum / double(angles.size());
}

void end_set(rw5_state& s) {
  if (s.set_foresights.empty()) {
    s.set_backsights.clear();
    return;
  }
  std::vector<double> back;
  for (const pointing& p : s.set_backsights) back.push_back(p.reverse ? p.angle - 180 : p.angle);
  const double zero = back.empty() ? 0 : mean_angle(back);
  std::vector<std::string_view> order;
  for (const pointing& p : s.set_foresights) {
    bool seen = false;
    for (std::string_view t : order) seen = seen || t == p.target;
    if (!seen) order.push_back(p.target);
  }
  for (std::string_view target : order) {
    std::vector<double> directions;
    double zenith = 0, slope = 0;
    float height = 0;
    std::string_view note;
    int n = 0;
    for (const pointing& p : s.set_foresights) {
      if (p.target != target) continue;
      directions.push_back(p.reverse ? p.angle - 180 : p.angle);
      zenith += p.reverse ? 360 - p.zenith : p.zenith;
      slope += p.slope;
      height = p.target_height;
      if (n == 0) note = p.note;
      ++n;
    }
    reduce(s, target, mean_angle(directions) - zero, {slope / n, zenith / n}, height, note);
  }
  s.set_backsights.clear();
  s.set_foresights.clear();
}

void read_mode(rw5_state& s, const rw5_record& r) {
  if (auto un = r.get("UN")) {
    if (*un == "0") s.unit = linear_unit::foot;
    if (*un == "1") s.unit = linear_unit::metre;
    if (*un == "2") s.unit = linear_unit::us_survey_foot;
  }
  if (auto au = r.get("AU")) s.gons = *au == "1";
  if (auto sf = r.get("SF")) {
    if (auto v = read_number(*sf); v && *v > 0) s.scale = *v;
  }
}

void read_occupy(rw5_state& s, const rw5_record& r) {
  const std::string_view name = r.get("OP").value_or("");
  auto n = r.get("N") ? read_number(*r.get("N")) : std::nullopt;
  auto e = r.get("E") ? read_number(*r.get("E")) : std::nullopt;
  auto z = r.get("EL") ? read_number(*r.get("EL")) : std::nullopt;
  const known_point* k = s.known.find(name);
  known_point at = k ? *k : known_point{};
  if (n && e) {
    const known_point given{*n, *e, z.value_or(no_elevation)};
    const bool is_new = !k || k->northing != given.northing || k->easting != given.easting ||
                        k->elevation != given.elevation;
    if (is_new) add_point(s, name, given.northing, given.easting, given.elevation, r.note());
    at = given;
  }
  s.station_name = name;
  s.station.northing = at.northing;
  s.station.easting = at.easting;
  s.station.elevation =
      at.elevation == no_elevation ? points::null_elevation : single(at.elevation);
}

void read_backsight(rw5_state& s, const rw5_record& r) {
  std::optional<double> azimuth;
  if (auto bs = r.get("BS"); bs && !bs->empty()) azimuth = angle(s, *bs);
  if (!azimuth) {
    const known_point* from = s.known.find(r.get("OP").value_or(s.station_name));
    const known_point* to = s.known.find(r.get("BP").value_or(""));
    if (from && to)
      azimuth = std::atan2(to->easting - from->easting, to->northing - from->northing) * 180 /
                reduction_pi();
  }
  double a = azimuth.value_or(0);
  if (a < 0) a += 360;
  s.station.backsight_azimuth = a;
}

void read_heights(rw5_state& s, const rw5_record& r) {
  if (auto hi = r.get("HI")) {
    if (auto v = read_number(*hi)) s.station.instrument_height = single(*v);
  }
  if (auto hr = r.get("HR")) {
    if (auto v = read_number(*hr)) s.station.target_height = single(*v);
  }
}

void read_store(rw5_state& s, const rw5_record& r) {
  auto n = r.get("N") ? read_number(*r.get("N")) : std::nullopt;
  auto e = r.get("E") ? read_number(*r.get("E")) : std::nullopt;
  if (!n || !e) return;
  auto z = r.get("EL") ? read_number(*r.get("EL")) : std::nullopt;
  add_point(s, r.get("PN").value_or(""), *n, *e, z.value_or(no_elevation), r.note());
}

void read_shot(rw5_state& s, const rw5_record& r) {
  const auto right = angle_right(s, r);
  const auto g = geometry(s, r);
  if (!right || !g || g->slope == 0) return;
  reduce(s, r.get("FP").value_or(""), *right, *g, s.station.target_height, r.note());
}

void read_pointing(rw5_state& s, const rw5_record& r, bool foresight, bool reverse) {
  const auto right = angle_right(s, r);
  if (!right) return;
  pointing p{r.get("FP").value_or(""), reverse, *right, 0, 0, s.station.target_height, r.note()};
  if (foresight) {
    auto z = r.get("ZE") ? angle(s, *r.get("ZE")) : std::nullopt;
    auto d = r.get("SD") ? read_number(*r.get("SD")) : std::nullopt;
    if (!z || !d || *d == 0) return;
    p.zenith = *z;
    p.slope = *d;
    s.set_foresights.push_back(p);
  } else {
    s.set_backsights.push_back(p);
  }
}

void read_record(rw5_state& s, const rw5_record& r) {
  const std::string_view t = r.type;
  const bool of_set = t == "BD" || t == "BR" || t == "FD" || t == "FR";
  if (!of_set && t != "LS") end_set(s);
  if (t == "MO")
    read_mode(s, r);
  else if (t == "OC")
    read_occupy(s, r);
  else if (t == "BK")
    read_backsight(s, r);
  else if (t == "LS")
    read_heights(s, r);
  else if (t == "SP")
    read_store(s, r);
  else if (t == "SS" || t == "TR")
    read_shot(s, r);
  else if (t == "BD")
    read_pointing(s, r, false, false);
  else if (t == "BR")
    read_pointing(s, r, false, true);
  else if (t == "FD")
    read_pointing(s, r, true, false);
  else if (t == "FR")
    read_pointing(s, r, true, true);
}

}  // namespace

read_result read_rw5(std::string_view bytes, const read_options&) {
  rw5_state s;
  std::vector<rw5_field> fields;
  std::size_t refused = 0;
  const bool read = for_each_line(bytes, [&](const text_line& line) {
    if (is_blank(line.text) || line.text.starts_with("--")) return true;
    const std::optional<rw5_record> r = record_of(line.text, line.number, fields);
    if (!r) {
      refused = line.number;
      return false;
    }
    read_record(s, *r);
    return true;
  });
  if (!read) return refusal(kind, refused, "is no RW5 record");
  end_set(s);
  return points_read(std::move(s.list), s.unit);
}

// The first line that is not blank is a note or a record.
bool is_rw5(std::string_view first_bytes) {
  for (const text_line& line : lines_of(first_bytes)) {
    if (is_blank(line.text)) continue;
    std::vector<rw5_field> fields;
    return line.text.starts_with("--") || record_of(line.text, line.number, fields).has_value();
  }
  return false;
}

}  // namespace quorvel::formats
