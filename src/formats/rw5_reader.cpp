// Carlson RW5 (SurvCE raw data). One record a line: a record type, then
// fields of a one- or two-letter field code and its value, and a note led by
// "--" that runs to the end of the line, commas and all:
//
//   OC,OP111,N 16556174.237,E 942130.662,EL 16.404
//   BK,OP111,BP108,BS0.00000,BC0.00000
//   LS,HI5.684,HR5.500
//   SS,OP111,FP108,AR0.00000,ZE0.00017,SD3.3566,--FENCE1
//   GPS,PNG1,LA45.180465380255,LN-66.045387569785,EL23.489740,--
//   --GS,PNG1,N 7366857.3544,E 2532814.2542,EL42.3031,--
//
// MO sets the distance unit (UN 0 feet, 1 metres, 2 US feet), the angle unit
// (AU 0 degrees as DDD.MMSS, 1 gons) and the scale factor of horizontal
// distances (SF). SP and GS store a point; OC occupies a station (written
// as a point when it is new), BK orients it on the backsight BP (its
// coordinates when known, else the azimuth BS), LS sets the heights. SS and
// TR are reduced at once; BD, BR, FD and FR are the faces of a set: the
// direct and reverse pointings to a foresight are averaged, each face
// against the backsight pointing of the same face, into one shot when the
// set ends (at the next record that is none of them, LS aside). Backsight
// pointings give no point. A GPS or BP record gives its position in
// latitude and longitude: its point is the grid that SurvCE writes for it
// in the "--GS" note after it. Any other line led by "--" is a note: the
// records a note quotes are not read. Bytes that are not UTF-8 are kept as
// they are. The stations, the orientation and the repeated shots are the
// field book's (points/field_book.hpp).
//
// What gives no point is said in the report: a record of a type not read
// ("OF"), a GPS position without its grid, a shot without a distance or an
// angle, a line that is no record.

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

struct rw5_field {
  std::string_view code;  // "OP", "N", "--"
  std::string_view value;
};

// A record views its fields, kept in a list that the next record reuses.
struct rw5_record {
  std::string_view type;
  std::span<const rw5_field> fields{};
  std::size_t line = 0;
  bool well_formed = true;  // every field has its code

  const rw5_field* field(std::string_view code) const {
    for (const rw5_field& f : fields)
      if (f.code.size() == code.size() && f.code == code) return &f;
    return nullptr;
  }
  std::optional<std::string_view> get(std::string_view code) const {
    if (const rw5_field* f = field(code)) return f->value;
    return std::nullopt;
  }
  std::string_view note() const { return get("--").value_or(""); }
};

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

// The most frequent first: each line is looked up here.
constexpr std::string_view record_types[] = {"SS", "LS", "FD", "FR", "BD",  "BR", "TR", "SP",
                                             "OC", "BK", "MO", "JB", "GPS", "GS", "BP"};

bool is_record_type(std::string_view type) {
  for (std::string_view t : record_types)
    if (t == type) return true;
  return false;
}

// A type of two or three capitals: the records of any SurvCE version,
// those this reader does not read among them ("BP", "OF").
bool has_record_form(std::string_view type) {
  if (type.size() < 2 || type.size() > 3) return false;
  for (char c : type)
    if (!is_upper(c)) return false;
  return true;
}

// The record of a line, its fields added to the list; nothing when the
// line has no record's form. A field's code is its first one or two
// capitals: "N 5000" and "E 5000" carry a blank, "EL100" none.
std::optional<rw5_record> record_of(std::string_view line, std::size_t number,
                                    std::vector<rw5_field>& list) {
  rw5_record r;
  r.line = number;
  list.clear();
  const std::size_t comma = line.find(',');
  r.type = line.substr(0, comma);
  if (!has_record_form(r.type)) return std::nullopt;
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
    std::size_t letters = 0;
    while (letters < text.size() && letters < 2 && is_upper(text[letters])) ++letters;
    // Set in place: a field built aside and copied in stalls on its store.
    rw5_field& f = list.emplace_back();
    f.code = text.substr(0, letters);
    f.value = trimmed(text.substr(letters));
  }
  // A field without its code leaves the record unread.
  for (const rw5_field& f : list) r.well_formed = r.well_formed && !f.code.empty();
  r.fields = list;
  return r;
}

// A pointing of a set, the angle as the face read it.
struct pointing {
  std::string_view target;
  bool reverse = false;
  double angle = 0;   // degrees, from the set's zero
  double zenith = 0;  // degrees, as read
  double slope = 0;
  float target_height = 0;
  std::string_view note;
  std::size_t line = 0;
};

// A GPS position waiting for the grid of its "--GS" note.
struct gps_position {
  std::string_view type, id, note;
  std::size_t line = 0;
};

struct rw5_state {
  bool gons = false;
  double scale = 1;
  float instrument_height = 0, target_height = 0;
  linear_unit unit = linear_unit::unknown;
  std::vector<pointing> set_backsights, set_foresights;
  std::optional<gps_position> gps;
  points::field_book book;
  read_report report;
};

// Inlined, as the small ones below: an optional<double> returned from a
// call is built in memory and read back whole, a stall of the processor's
// store forwarding on every number of the file.
[[gnu::always_inline]] inline std::optional<double> angle(const rw5_state& s,
                                                          std::string_view text) {
  if (s.gons) {
    if (auto v = read_number(text)) return *v * degrees_per_gon;
    return std::nullopt;
  }
  return dms_degrees(text);
}

float single(double value) { return textio::to_single(value); }

[[gnu::always_inline]] inline std::optional<double> number_of(const rw5_record& r,
                                                              std::string_view code) {
  const rw5_field* f = r.field(code);
  return f ? read_number(f->value) : std::nullopt;
}

// The horizontal angle of a shot, whichever the record gives.
struct horizontal_angle {
  double value = 0;
  horizontal_zero is = horizontal_zero::backsight;
};

std::optional<horizontal_angle> horizontal_of(const rw5_state& s, const rw5_record& r) {
  if (auto a = r.get("AR")) {
    if (auto v = angle(s, *a)) return horizontal_angle{*v};
  }
  if (auto a = r.get("AL")) {
    if (auto v = angle(s, *a)) return horizontal_angle{360 - *v};
  }
  if (auto a = r.get("DR")) {
    if (auto v = angle(s, *a)) return horizontal_angle{180 + *v};
  }
  if (auto a = r.get("DL")) {
    if (auto v = angle(s, *a)) return horizontal_angle{180 - *v};
  }
  if (auto a = r.get("AZ")) {
    if (auto v = angle(s, *a)) return horizontal_angle{*v, horizontal_zero::azimuth};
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

void reduce(rw5_state& s, std::string_view target, horizontal_angle h, shot_geometry g,
            float target_height, std::string_view note, std::size_t line) {
  points::polar_shot shot;
  shot.target = target;
  shot.horizontal = h.value;
  shot.horizontal_is = h.is;
  shot.vertical = g.zenith;
  shot.slope_distance = g.slope;
  shot.target_height = target_height;
  shot.description = note;
  shot.line = line;
  points::add_shot(s.book, shot);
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
    std::size_t line = 0;
    int n = 0;
    for (const pointing& p : s.set_foresights) {
      if (p.target != target) continue;
      directions.push_back(p.reverse ? p.angle - 180 : p.angle);
      zenith += p.reverse ? 360 - p.zenith : p.zenith;
      slope += p.slope;
      height = p.target_height;
      if (n == 0) {
        note = p.note;
        line = p.line;
      }
      ++n;
    }
    reduce(s, target, {mean_angle(directions) - zero}, {slope / n, zenith / n}, height, note, line);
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

std::optional<points::field_place> coordinates_of(const rw5_record& r) {
  const auto n = number_of(r, "N"), e = number_of(r, "E");
  if (!n || !e) return std::nullopt;
  const auto z = number_of(r, "EL");
  return points::field_place{*n, *e, z ? single(*z) : points::null_elevation};
}

void read_occupy(rw5_state& s, const rw5_record& r) {
  points::set_up(
      s.book, {r.get("OP").value_or(""), coordinates_of(r), s.instrument_height, r.note(), r.line});
}

void read_backsight(rw5_state& s, const rw5_record& r) {
  points::backsight_record b;
  b.point = r.get("BP").value_or("");
  if (auto bs = r.get("BS"); bs && !bs->empty()) b.azimuth = angle(s, *bs);
  if (auto bc = r.get("BC"); bc && !bc->empty()) b.circle = angle(s, *bc);
  points::orient(s.book, b);
}

void read_heights(rw5_state& s, const rw5_record& r) {
  if (auto hi = number_of(r, "HI")) {
    s.instrument_height = single(*hi);
    points::set_instrument_height(s.book, s.instrument_height);
  }
  if (auto hr = number_of(r, "HR")) s.target_height = single(*hr);
}

void skip(rw5_state& s, const rw5_record& r, std::string_view why) {
  s.report.skip(r.line, std::string(r.type) + std::string(why));
}

// SP and GS: a point and its coordinates.
void read_store(rw5_state& s, const rw5_record& r) {
  const std::optional<points::field_place> at = coordinates_of(r);
  if (!at) return skip(s, r, " without its coordinates");
  points::add_coordinates(s.book, r.get("PN").value_or(""), *at, r.note(), r.line);
}

// A GPS position whose grid no note gave.
void end_gps(rw5_state& s) {
  if (!s.gps) return;
  const gps_position& g = *s.gps;
  s.report.skip(g.line, g.type == "BP" ? "BP, a GPS base" : "GPS, a position without its grid");
  s.gps.reset();
}

// The grid SurvCE computed for the GPS position before it.
void read_grid_note(rw5_state& s, const rw5_record& r) {
  if (!s.gps || r.get("PN").value_or("") != s.gps->id) return;
  const std::optional<points::field_place> at = coordinates_of(r);
  if (!at) return;
  points::add_coordinates(s.book, s.gps->id, *at, s.gps->note, s.gps->line);
  s.gps.reset();
}

void read_shot(rw5_state& s, const rw5_record& r) {
  const auto h = horizontal_of(s, r);
  const auto g = geometry(s, r);
  if (!h) return skip(s, r, " without its horizontal angle");
  if (!g || g->slope == 0) return skip(s, r, " without a distance");
  reduce(s, r.get("FP").value_or(""), *h, *g, s.target_height, r.note(), r.line);
}

void read_pointing(rw5_state& s, const rw5_record& r, bool foresight, bool reverse) {
  const auto h = horizontal_of(s, r);
  if (!h) return skip(s, r, " without its horizontal angle");
  pointing p{r.get("FP").value_or(""), reverse, h->value, 0, 0, s.target_height, r.note(), r.line};
  if (foresight) {
    auto z = r.get("ZE") ? angle(s, *r.get("ZE")) : std::nullopt;
    auto d = number_of(r, "SD");
    if (!z || !d || *d == 0) return skip(s, r, " without a distance");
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
  end_gps(s);
  if (!is_record_type(t)) return s.report.skip(r.line, t);
  if (!r.well_formed) return skip(s, r, " with a field without its code");
  if (t == "SS" || t == "TR")
    read_shot(s, r);
  else if (t == "LS")
    read_heights(s, r);
  else if (t == "MO")
    read_mode(s, r);
  else if (t == "OC")
    read_occupy(s, r);
  else if (t == "BK")
    read_backsight(s, r);
  else if (t == "SP" || t == "GS")
    read_store(s, r);
  else if (t == "GPS" || t == "BP")
    s.gps = gps_position{t, r.get("PN").value_or(""), r.note(), r.line};
  else if (t == "BD")
    read_pointing(s, r, false, false);
  else if (t == "BR")
    read_pointing(s, r, false, true);
  else if (t == "FD")
    read_pointing(s, r, true, false);
  else if (t == "FR")
    read_pointing(s, r, true, true);
}

read_result read_rw5_to(std::string_view bytes, const read_options& options, point_stream* to) {
  rw5_state s;
  s.book.repeats = options.duplicates;
  points::expect_points(s.book, bytes.size() / 80);  // a shot and its LS about 80 bytes
  std::vector<rw5_field> fields;
  for_each_line(bytes, [&](const text_line& line) {
    if (is_blank(line.text)) return true;
    if (line.text.starts_with("--")) {
      if (line.text.starts_with("--GS,")) {
        if (auto r = record_of(line.text.substr(2), line.number, fields)) read_grid_note(s, *r);
      }
      return true;
    }
    const std::optional<rw5_record> r = record_of(line.text, line.number, fields);
    if (!r) {
      s.report.skip(line.number, "no RW5 record");
      return true;
    }
    read_record(s, *r);
    return true;
  });
  end_set(s);
  end_gps(s);
  return book_read(s.book, std::move(s.report), s.unit, to);
}

}  // namespace

read_result read_rw5(std::string_view bytes, const read_options& options) {
  return read_rw5_to(bytes, options, nullptr);
}

std::optional<core::failure> stream_rw5(byte_source& source, const read_options& options,
                                        point_stream& out) {
  // Whole: the field book views its ids and codes in these bytes.
  const whole_bytes held(source);
  return read_rw5_to(held.view(), options, &out).failure;
}

// The first line that is not blank is a note or a record of a type read.
bool is_rw5(std::string_view first_bytes) {
  for (const text_line& line : lines_of(first_bytes)) {
    if (is_blank(line.text)) continue;
    std::vector<rw5_field> fields;
    if (line.text.starts_with("--")) return true;
    const auto r = record_of(line.text, line.number, fields);
    return r && r->well_formed && is_record_type(r->type);
  }
  return false;
}

}  // namespace quorvel::formats
