// Nikon RAW V2.00. Comma-separated records, each led by its type:
//
//   CO,Dist Units: Metres          comments; the header's say the units
//   CO,Angle Units: Gons
//   CO,Coord Order: NEZ
//   MP,1,,0.000,0.000,0.000,ST      a point: number, id, coordinates, code
//   ST,1,,,,1.430,0.0000,0.0000     station, id, backsight, id, HI, BS azimuth, BS circle
//   F1,,1.500,,0.0000,110.5344,13:47:08      a pointing to the backsight: no point
//   SS,2,1.500,8.986,107.9916,102.3376,14:00:04,P   number, HT, SD, HA, VA, time, code
//   CP,10,,1.500,8.986,107.99,102.33,14:00,P        a control shot: number, id, then as SS
//
// Coordinates are in the header's order (NEZ unless it says ENZ); angles in
// its unit (gons, mils, decimal degrees, else degrees as DDD.MMSS); VA from
// the zenith unless "Zero VA: Horizontal"; HA the azimuth when "HA Raw data:
// Azimuth", else a circle reading oriented by the station's backsight
// azimuth and circle. A station whose point the file does not give stands
// at 0, 0, 0.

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

constexpr std::string_view kind = "Nikon RAW";

constexpr std::string_view record_types[] = {"CO", "MP", "UP", "CC", "RE", "KI", "ST",
                                             "BS", "F1", "F2", "SS", "CP", "SO"};

struct nikon_record {
  std::string_view type;
  std::span<const std::string_view> fields;  // after the type
  std::string_view rest;                     // the text after the type's comma
  std::size_t line = 0;

  std::string_view at(std::size_t i) const { return i < fields.size() ? trimmed(fields[i]) : ""; }
};

// The record of a line, its fields in a list that the next record reuses.
std::optional<nikon_record> record_of(std::string_view line, std::size_t number,
                                      std::vector<std::string_view>& fields) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  nikon_record r;
  r.type = line.substr(0, comma);
  bool known = false;
  for (std::string_view t : record_types) known = known || t == r.type;
  if (!known) return std::nullopt;
  r.rest = line.substr(comma + 1);
  r.line = number;
  fields.clear();
  std::size_t at = 0;
  while (true) {
    const std::size_t next = r.rest.find(',', at);
    fields.push_back(r.rest.substr(at, next == std::string_view::npos ? next : next - at));
    if (next == std::string_view::npos) break;
    at = next + 1;
  }
  r.fields = fields;
  return r;
}

enum class angle_unit { dms, gons, mils, degrees };

struct nikon_state {
  angle_unit angles = angle_unit::dms;
  bool easting_first = false;
  bool from_horizon = false;
  bool azimuths = false;
  linear_unit unit = linear_unit::unknown;
  points::station_setup station{};
  struct known_point {
    double northing, easting, elevation;
  };
  std::unordered_map<std::string_view, known_point> known;  // views of the file's bytes
  point_list list;
};

bool contains(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
    bool same = true;
    for (std::size_t k = 0; k < part.size() && same; ++k) {
      char a = text[i + k], b = part[k];
      if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
      same = a == b;
    }
    if (same) return true;
  }
  return false;
}

// "Dist Units: Metres" -> its value after the colon, for the key given.
std::optional<std::string_view> header_value(std::string_view comment, std::string_view key) {
  comment = trimmed(comment);
  if (!contains(comment.substr(0, key.size()), key)) return std::nullopt;
  const std::size_t colon = comment.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return trimmed(comment.substr(colon + 1));
}

void read_comment(nikon_state& s, std::string_view text) {
  if (auto v = header_value(text, "dist units")) {
    if (contains(*v, "us"))
      s.unit = linear_unit::us_survey_foot;
    else if (contains(*v, "f"))
      s.unit = linear_unit::foot;
    else if (contains(*v, "m"))
      s.unit = linear_unit::metre;
  } else if (auto a = header_value(text, "angle units")) {
    if (contains(*a, "gon") || contains(*a, "grad"))
      s.angles = angle_unit::gons;
    else if (contains(*a, "mil"))
      s.angles = angle_unit::mils;
    else if (contains(*a, "dec"))
      s.angles = angle_unit::degrees;
    else
      s.angles = angle_unit::dms;
  } else if (auto o = header_value(text, "coord order")) {
    s.easting_first = contains(*o, "en");
  } else if (auto z = header_value(text, "zero va")) {
    s.from_horizon = contains(*z, "hor");
  } else if (auto h = header_value(text, "ha raw data")) {
    s.azimuths = contains(*h, "azimuth");
  }
}

std::optional<double> angle(const nikon_state& s, std::string_view text) {
  if (s.angles == angle_unit::dms) return dms_degrees(text);
  const auto v = read_number(text);
  if (!v) return std::nullopt;
  if (s.angles == angle_unit::gons) return *v * degrees_per_gon;
  if (s.angles == angle_unit::mils) return *v * degrees_per_mil;
  return v;
}

float single(double value) { return textio::to_single(value); }

// MP, UP, CC, RE, KI: number, id, two coordinates, elevation, code.
void read_coordinates(nikon_state& s, const nikon_record& r) {
  auto first = read_number(r.at(2)), second = read_number(r.at(3));
  if (!first || !second) return;
  auto z = read_number(r.at(4));
  double n = *first, e = *second;
  if (s.easting_first) std::swap(n, e);
  const std::string_view name = r.at(0);
  s.known.insert_or_assign(name, nikon_state::known_point{n, e, z.value_or(no_elevation)});
  s.list.add(name, n, e, z.value_or(no_elevation), r.at(5));
}

void read_station(nikon_state& s, const nikon_record& r) {
  nikon_state::known_point at{0, 0, 0};
  if (auto k = s.known.find(r.at(0)); k != s.known.end()) at = k->second;
  s.station.northing = at.northing;
  s.station.easting = at.easting;
  s.station.elevation =
      at.elevation == no_elevation ? points::null_elevation : single(at.elevation);
  s.station.instrument_height = single(read_number(r.at(4)).value_or(0));
  s.station.backsight_azimuth = s.azimuths ? 0 : angle(s, r.at(5)).value_or(0);
  s.station.backsight_circle = s.azimuths ? 0 : angle(s, r.at(6)).value_or(0);
}

// SS, SO: number, then from `from` on: HT, SD, HA, VA, time, code.
void read_shot(nikon_state& s, const nikon_record& r, std::size_t from) {
  auto height = read_number(r.at(from));
  auto slope = read_number(r.at(from + 1));
  auto ha = angle(s, r.at(from + 2));
  auto va = angle(s, r.at(from + 3));
  if (!slope || *slope == 0 || !ha || !va) return;
  points::station_setup setup = s.station;
  if (height) setup.target_height = single(*height);
  const double zenith = s.from_horizon ? 90 - *va : *va;
  const points::reduced_point p =
      points::reduce_observation(setup, {*slope, zenith, *ha}, reduction_pi());
  s.list.add(r.at(0), p.northing, p.easting, double(p.elevation),
             r.type == "SO" ? "" : r.at(from + 5));
}

void read_record(nikon_state& s, const nikon_record& r) {
  const std::string_view t = r.type;
  if (t == "CO")
    read_comment(s, r.rest);
  else if (t == "MP" || t == "UP" || t == "CC" || t == "RE" || t == "KI")
    read_coordinates(s, r);
  else if (t == "ST")
    read_station(s, r);
  else if (t == "SS")
    read_shot(s, r, 1);
  else if (t == "CP" || t == "SO")
    read_shot(s, r, 2);
}

}  // namespace

read_result read_nikon(std::string_view bytes, const read_options&) {
  nikon_state s;
  std::vector<std::string_view> fields;
  std::size_t refused = 0;
  const bool read = for_each_line(bytes, [&](const text_line& line) {
    if (is_blank(line.text)) return true;
    const std::optional<nikon_record> r = record_of(line.text, line.number, fields);
    if (!r) {
      refused = line.number;
      return false;
    }
    read_record(s, *r);
    return true;
  });
  if (!read) return refusal(kind, refused, "is no Nikon RAW record");
  return points_read(std::move(s.list), s.unit);
}

// The file names its format in its first comment.
bool is_nikon(std::string_view first_bytes) {
  for (const text_line& line : lines_of(first_bytes)) {
    if (is_blank(line.text)) continue;
    return line.text.starts_with("CO,") && contains(line.text, "nikon");
  }
  return false;
}

}  // namespace quorvel::formats
