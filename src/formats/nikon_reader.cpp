// Nikon RAW V2.00. Comma-separated records, each led by its type:
//
//   CO,Dist Units: Metres          comments; the header's say the units
//   CO,Angle Units: Gons
//   CO,Coord Order: NEZ
//   MP,1,,0.000,0.000,0.000,ST      a point: number, id, coordinates, code (also
//                                   UP, CC, RE, KI and MC)
//   ST,1,,2,,1.430,0.0000,0.0000    station, id, backsight, id, HI, BS azimuth, BS circle
//   F1,,1.500,,0.0000,110.5344,13:47:08      a pointing to the backsight: no point
//   SS,2,1.500,8.986,107.9916,102.3376,14:00:04,P   number, HT, SD, HA, VA, time, code
//   CP,10,,1.500,8.986,107.99,102.33,14:00,P        a control shot: number, id, then as SS
//
// Coordinates are in the header's order (NEZ unless it leads with E or Y);
// angles in its unit (gons, mils, decimal degrees, else degrees as
// DDD.MMSS); VA from the zenith, from the horizon ("Zero VA: Horizontal",
// "Compass") or from the nadir; HA an azimuth ("HA Raw data: Azimuth"),
// the angle from the backsight ("0 to BS"), else the circle. The time of
// a shot may be missing: its code then follows the VA. The setups, their
// orientation and the repeated shots are the field book's
// (points/field_book.hpp).
//
// What gives no point is said in the report: a record the instrument
// marked ("*SS"), a shot without a distance or with an angle that is none,
// a record of a type not read. Text before the first record (what a
// capture program writes, "Waiting to receive") is not the file's.

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/reading.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::formats {

namespace {

using points::horizontal_zero;
using points::vertical_zero;

struct nikon_record {
  std::string_view type;
  std::span<const std::string_view> fields;  // after the type
  std::string_view rest;                     // the text after the type's comma
  std::size_t line = 0;

  std::string_view at(std::size_t i) const { return i < fields.size() ? trimmed(fields[i]) : ""; }
};

bool is_type_character(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// A line in the form of a record: a type of one to four capitals or digits
// (a "*" before it: marked by the instrument), a comma, its fields, kept in
// a list that the next record reuses.
std::optional<nikon_record> record_of(std::string_view line, std::size_t number,
                                      std::vector<std::string_view>& fields) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  nikon_record r;
  r.type = line.substr(0, comma);
  const std::string_view letters = r.type.starts_with('*') ? r.type.substr(1) : r.type;
  if (letters.empty() || letters.size() > 4) return std::nullopt;
  for (char c : letters)
    if (!is_type_character(c)) return std::nullopt;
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
  vertical_zero vertical_from = vertical_zero::zenith;
  horizontal_zero horizontal_is = horizontal_zero::circle;
  bool south_azimuth = false;  // "Zero azimuth: South"
  linear_unit unit = linear_unit::unknown;
  std::string_view backsight;  // of the setup under way
  points::field_book book;
  read_report report;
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
    s.easting_first = !o->empty() && ((*o)[0] == 'E' || (*o)[0] == 'e' || (*o)[0] == 'Y');
  } else if (auto z = header_value(text, "zero va")) {
    if (contains(*z, "nadir"))
      s.vertical_from = vertical_zero::nadir;
    else if (contains(*z, "hor") || contains(*z, "compass"))
      s.vertical_from = vertical_zero::horizon;
    else
      s.vertical_from = vertical_zero::zenith;
  } else if (auto h = header_value(text, "ha raw data")) {
    if (contains(*h, "azimuth"))
      s.horizontal_is = horizontal_zero::azimuth;
    else if (contains(*h, "bs"))
      s.horizontal_is = horizontal_zero::backsight;
    else
      s.horizontal_is = horizontal_zero::circle;
  } else if (auto n = header_value(text, "zero azimuth")) {
    s.south_azimuth = contains(*n, "south");
  }
}

std::string_view unit_name(angle_unit u) {
  switch (u) {
    case angle_unit::gons: return "gons";
    case angle_unit::mils: return "mils";
    case angle_unit::degrees: return "decimal degrees";
    case angle_unit::dms: break;
  }
  return "DDDMMSS";
}

// Inlined, as the small ones below: an optional<double> returned from a
// call is built in memory and read back whole, a stall of the processor's
// store forwarding on every number of the file.
[[gnu::always_inline]] inline std::optional<double> angle(const nikon_state& s,
                                                          std::string_view text) {
  if (s.angles == angle_unit::dms) return dms_degrees(text);
  const auto v = read_number(text);
  if (!v) return std::nullopt;
  if (s.angles == angle_unit::gons) return *v * degrees_per_gon;
  if (s.angles == angle_unit::mils) return *v * degrees_per_mil;
  return v;
}

float single(double value) { return textio::to_single(value); }

void skip(nikon_state& s, const nikon_record& r, std::string_view why) {
  s.report.skip(r.line, std::string(r.type) + std::string(why));
}

// MP, UP, CC, RE, KI, MC: number, id, two coordinates, elevation, code.
void read_coordinates(nikon_state& s, const nikon_record& r) {
  auto first = read_number(r.at(2)), second = read_number(r.at(3));
  if (!first || !second) return skip(s, r, " without its coordinates");
  const auto z = read_number(r.at(4));
  double n = *first, e = *second;
  if (s.easting_first) std::swap(n, e);
  const std::string_view name = r.at(0).empty() ? r.at(1) : r.at(0);
  points::add_coordinates(s.book, name, {n, e, z ? single(*z) : points::null_elevation}, r.at(5),
                          r.line);
}

double from_north(const nikon_state& s, double azimuth) {
  return s.south_azimuth ? azimuth + 180 : azimuth;
}

void read_station(nikon_state& s, const nikon_record& r) {
  points::set_up(s.book,
                 {r.at(0), std::nullopt, single(read_number(r.at(4)).value_or(0)), {}, r.line});
  s.backsight = r.at(2);
  points::backsight_record bs{r.at(2), angle(s, r.at(6)), angle(s, r.at(5))};
  if (bs.azimuth) bs.azimuth = from_north(s, *bs.azimuth);
  points::orient(s.book, bs);
}

bool is_time(std::string_view text) { return text.find(':') != std::string_view::npos; }

// SS, F1, F2 (from 1) and CP, SO (from 2): the number, then HT, SD, HA, VA,
// the time (when written) and the code.
void read_shot(nikon_state& s, const nikon_record& r, std::size_t from) {
  const std::string_view target = r.at(0);
  const bool pointing = r.type == "F1" || r.type == "F2";
  // A pointing to the backsight orients; the field book has its reading.
  if (pointing && (target.empty() || target == s.backsight)) return;
  const auto slope = read_number(r.at(from + 1));
  if (!slope || *slope == 0) return skip(s, r, " without a distance");
  const auto ha = angle(s, r.at(from + 2)), va = angle(s, r.at(from + 3));
  if (!ha || !va)
    return skip(s, r, std::string(" with an angle that is no ") + std::string(unit_name(s.angles)));
  points::polar_shot shot;
  shot.target = target;
  shot.horizontal = s.horizontal_is == horizontal_zero::azimuth ? from_north(s, *ha) : *ha;
  shot.horizontal_is = s.horizontal_is;
  shot.vertical = *va;
  shot.vertical_from = s.vertical_from;
  shot.slope_distance = *slope;
  shot.target_height = single(read_number(r.at(from)).value_or(0));
  shot.description = is_time(r.at(from + 4)) ? r.at(from + 5) : r.at(from + 4);
  shot.line = r.line;
  points::add_shot(s.book, shot);
}

void read_record(nikon_state& s, const nikon_record& r) {
  const std::string_view t = r.type;
  if (t.starts_with('*')) return skip(s, r, ", a record the instrument marked");
  if (t == "CO")
    read_comment(s, r.rest);
  else if (t == "MP" || t == "UP" || t == "CC" || t == "RE" || t == "KI" || t == "MC")
    read_coordinates(s, r);
  else if (t == "ST")
    read_station(s, r);
  else if (t == "SS" || t == "F1" || t == "F2")
    read_shot(s, r, 1);
  else if (t == "CP" || t == "SO")
    read_shot(s, r, 2);
  else if (t != "BS")  // the backsight of a setup: no point
    s.report.skip(r.line, t);
}

read_result read_nikon_to(std::string_view bytes, const read_options& options, point_stream* to) {
  nikon_state s;
  s.book.repeats = options.duplicates;
  points::expect_points(s.book, bytes.size() / 48);  // an SS record about 50 bytes
  std::vector<std::string_view> fields;
  bool records_begun = false;
  for_each_line(bytes, [&](const text_line& line) {
    if (is_blank(line.text)) return true;
    const std::optional<nikon_record> r = record_of(line.text, line.number, fields);
    if (!r) {
      if (records_begun) s.report.skip(line.number, "no Nikon RAW record");
      return true;
    }
    records_begun = true;
    read_record(s, *r);
    return true;
  });
  return book_read(s.book, std::move(s.report), s.unit, to);
}

}  // namespace

read_result read_nikon(std::string_view bytes, const read_options& options) {
  return read_nikon_to(bytes, options, nullptr);
}

std::optional<core::failure> stream_nikon(byte_source& source, const read_options& options,
                                          point_stream& out) {
  // Whole: the field book views its ids and codes in these bytes.
  const whole_bytes held(source);
  return read_nikon_to(held.view(), options, &out).failure;
}

// The file names its format in its first comment, after at most a few
// lines of a capture program.
bool is_nikon(std::string_view first_bytes) {
  int lines = 0;
  for (const text_line& line : lines_of(first_bytes)) {
    if (is_blank(line.text)) continue;
    if (line.text.starts_with("CO,")) return contains(line.text, "nikon");
    if (++lines == 3) break;
  }
  return false;
}

}  // namespace quorvel::formats
