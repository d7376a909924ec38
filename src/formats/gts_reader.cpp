// Topcon GTS raw data, in either of its forms.
//
// The packed form: the instrument sends lines of STX, up to 128
// characters, four check characters and ETX; the characters of all lines
// are one stream of items, each an underscore, a type character and a value
// running to the next underscore:
//
//   _'STN1_(CODE_)1.540            station id, its code, instrument height
//   _+1_ ?+00043575m0970930+1317260g+00043530t**+00+00111_*CURB_,1.500
//                                  point id, measurement, code, target height
//
// The measurement: "?", the slope distance in mm with its unit (m metres,
// f feet), the zenith angle and the horizontal circle of 7 digits each with
// their unit (g gons to 4 decimals, d degrees as DDDMMSS), then what the
// instrument adds (horizontal distance, corrections, a check of digits or
// asterisks), which is not read. A point's record ends at the next point
// or station: its target height follows its measurement. Lines without STX
// and ETX are read as the same stream, whatever the file's extension.
//
// The text form of the GTS-7 and TopSURV: a key, blanks, then values
// separated by commas, one record a line:
//
//   UNITS   M,D                          metres (F feet), degrees as DDD.MMSS (G gons)
//   STN     1001,1.500,CODE              station, instrument height, code
//   XYZ     4000.000,2000.000,100.000    easting, northing, elevation of the record before
//   BKB     1002,45.00000,45.00000       backsight, its azimuth, the circle reading to it
//   BS      1002,1.500                   the pointing to the backsight: no point
//   SS      100,1.500,CURB               a shot (or FS): point, target height, code
//   SD      74.39010,87.47000,2.1650     its Hz, V and slope distance (HD: Hz, HD, VD)
//
// The setups, their orientation and the repeated shots are the field
// book's (points/field_book.hpp); a station whose point the file does not
// know stands at 0, 0, 0, said in the report, as is what gives no point: a
// shot without a distance, a measurement of another form, a record of a
// kind not read.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "formats/reading.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::formats {

namespace {

constexpr std::string_view kind = "Topcon GTS";

float single(double value) { return textio::to_single(value); }

// The data characters of a line: between STX and the check digits before
// ETX, or the whole line when it is not framed.
std::string_view data_of(std::string_view line) {
  if (!line.starts_with('\x02')) return line;
  line.remove_prefix(1);
  if (std::size_t etx = line.find('\x03'); etx != std::string_view::npos) {
    line = line.substr(0, etx);
    line = line.substr(0, line.size() >= 4 ? line.size() - 4 : 0);
  }
  return line;
}

struct measurement {
  double slope = 0, zenith = 0, horizontal = 0;
  linear_unit unit = linear_unit::unknown;
};

// "00043575" with 3 decimals -> 43.575.
// Inlined, as the small ones below: an optional<double> returned from a
// call is built in memory and read back whole, a stall of the processor's
// store forwarding on every number of the file.
[[gnu::always_inline]] inline std::optional<double> digits(std::string_view text, int decimals) {
  if (text.empty() || text.size() > 15) return std::nullopt;
  double value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  static constexpr double powers[] = {1, 10, 100, 1e3, 1e4};
  return value / powers[decimals];
}

[[gnu::always_inline]] inline std::optional<double> gts_angle(std::string_view text, char unit) {
  if (unit == 'g') {
    if (auto v = digits(text, 4)) return *v * degrees_per_gon;
    return std::nullopt;
  }
  if (unit == 'd') {
    if (text.size() != 7) return std::nullopt;
    if (text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::string dms(text.substr(0, 3));
    dms.append(".").append(text.substr(3));
    return dms_degrees(dms);
  }
  return std::nullopt;
}

// "?+00043575m0970930+1317260g..." -> 43.575, 97.0930 gon, 131.7260 gon.
std::optional<measurement> measurement_of(std::string_view v) {
  v = trimmed(v);
  if (v.size() < 27 || v[0] != '?') return std::nullopt;
  const bool negative = v[1] == '-';
  if (v[1] != '+' && !negative) return std::nullopt;
  measurement m;
  const char distance_unit = v[10];
  if (distance_unit != 'm' && distance_unit != 'f') return std::nullopt;
  auto slope = digits(v.substr(2, 8), 3);
  const bool angle_sign = v[18] == '+' || v[18] == '-';
  const char angle_unit = v[26];
  if (!slope || !angle_sign) return std::nullopt;
  auto zenith = gts_angle(v.substr(11, 7), angle_unit);
  auto horizontal = gts_angle(v.substr(19, 7), angle_unit);
  if (!zenith || !horizontal) return std::nullopt;
  m.slope = negative ? -*slope : *slope;
  m.zenith = *zenith;
  m.horizontal = v[18] == '-' ? -*horizontal : *horizontal;
  m.unit = distance_unit == 'm' ? linear_unit::metre : linear_unit::foot;
  return m;
}

struct gts_state {
  linear_unit unit = linear_unit::unknown;
  points::field_book book;
  read_report report;
};

// The packed form ----------------------------------------------------------

struct packed_state {
  gts_state& s;
  float target_height = 0;
  // The station under way, set up when its first point begins.
  bool station_open = false;
  std::string_view station{};  // views of the stream, as the field book keeps them
  float instrument_height = 0;
  std::size_t station_line = 0;
  // The point under way.
  bool open = false;
  std::string_view id{}, code{};
  std::size_t line = 0;
  std::optional<measurement> shot{};
  bool unread = false;  // its measurement has another form
};

void end_station(packed_state& p) {
  if (!p.station_open) return;
  p.station_open = false;
  points::set_up(p.s.book, {p.station, std::nullopt, p.instrument_height, {}, p.station_line});
}

void end_point(packed_state& p) {
  if (p.open) {
    end_station(p);
    if (p.unread)
      p.s.report.skip(p.line, "a measurement of another form than ?+SD...m");
    else if (!p.shot || p.shot->slope == 0)
      p.s.report.skip(p.line, "a point without a distance");
    else {
      points::polar_shot shot;
      shot.target = p.id;
      shot.horizontal = p.shot->horizontal;
      shot.vertical = p.shot->zenith;
      shot.slope_distance = p.shot->slope;
      shot.target_height = p.target_height;
      shot.description = p.code;
      shot.line = p.line;
      points::add_shot(p.s.book, shot);
    }
  }
  p.open = false;
  p.unread = false;
  p.shot.reset();
  p.id = {};
  p.code = {};
}

read_result read_packed(std::string_view bytes, const read_options& options, point_stream* to) {
  // The stream first: the data of every line, and where each line begins in it.
  std::string stream;
  stream.reserve(bytes.size());
  std::vector<std::pair<std::size_t, std::size_t>> starts;  // offset in the stream, line
  for_each_line(bytes, [&](const text_line& line) {
    const std::string_view data = data_of(line.text);
    if (data.find_first_not_of(" \t\x03\x04") == std::string_view::npos) return true;
    starts.emplace_back(stream.size(), line.number);
    bool plain = true;
    for (char c : data) plain = plain && c != '\x03' && c != '\x04';
    if (plain) {
      stream.append(data);
    } else {
      for (char c : data)
        if (c != '\x03' && c != '\x04') stream += c;
    }
    return true;
  });
  // The line of an item; the items are met in order, so the line found
  // last is where the search goes on.
  std::size_t line_index = 0;
  auto line_of = [&](std::size_t offset) {
    while (line_index + 1 < starts.size() && starts[line_index + 1].first <= offset) ++line_index;
    return starts.empty() ? std::size_t(1) : starts[line_index].second;
  };
  // Then the items, each an underscore, its type and its value.
  gts_state s;
  s.book.repeats = options.duplicates;
  points::expect_points(s.book, bytes.size() / 40);  // a point of the stream about 40 bytes
  packed_state p{s};
  const std::string_view all = stream;
  std::size_t at = all.find('_');
  while (at != std::string_view::npos && at + 1 < all.size()) {
    const char type = all[at + 1];
    const std::size_t next = all.find('_', at + 2);
    const std::string_view value =
        trimmed(all.substr(at + 2, next == std::string_view::npos ? next : next - at - 2));
    const std::size_t item_at = at;
    at = next;
    switch (type) {
      case '\'':
        end_point(p);
        end_station(p);
        p.station_open = true;
        p.station = value;
        p.instrument_height = 0;
        p.station_line = line_of(item_at);
        break;
      case ')': p.instrument_height = single(read_number(value).value_or(0)); break;
      case '+':
        end_point(p);
        p.open = true;
        p.id = value;
        p.line = line_of(item_at);
        break;
      case ' ':
        if (!p.open || value.empty()) break;
        p.shot = measurement_of(value);
        p.unread = !p.shot;
        if (p.shot && s.unit == linear_unit::unknown) s.unit = p.shot->unit;
        break;
      case '*':
        if (p.open) p.code = value;
        break;
      case ',':
        if (auto h = read_number(value)) p.target_height = single(*h);
        break;
      default: break;
    }
  }
  end_point(p);
  end_station(p);
  return book_read(s.book, std::move(s.report), s.unit, to);
}

// The text form -------------------------------------------------------------

struct text_record {
  std::string_view key;
  std::vector<std::string_view> values;
  std::string_view at(std::size_t i) const { return i < values.size() ? trimmed(values[i]) : ""; }
};

text_record text_record_of(std::string_view line) {
  text_record r;
  line = trimmed(line);
  const std::size_t blank = line.find_first_of(" \t");
  r.key = line.substr(0, blank);
  if (blank == std::string_view::npos) return r;
  std::string_view rest = trimmed(line.substr(blank));
  while (true) {
    const std::size_t comma = rest.find(',');
    r.values.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return r;
}

struct text_state {
  gts_state& s;
  bool gons = false;
  // The record an XYZ line gives coordinates to.
  enum class coordinates_of { none, station, backsight } xyz = coordinates_of::none;
  std::string_view station{}, backsight{};  // ids of the STN and BKB under way
  float instrument_height = 0;
  std::string_view station_code{};
  std::size_t station_line = 0;
  bool station_open = false;  // set up at the first record after its XYZ
  // The shot under way (SS, FS) or the backsight pointing (BS).
  bool shot_open = false, to_backsight = false, offset = false;
  std::string_view shot_key{};
  std::string_view target{}, code{};
  float target_height = 0;
  std::size_t shot_line = 0;
  std::optional<points::polar_shot> observed{};
  bool angles_only = false;
};

[[gnu::always_inline]] inline std::optional<double> text_angle(const text_state& t,
                                                               std::string_view text) {
  if (t.gons) {
    if (auto v = read_number(text)) return *v * degrees_per_gon;
    return std::nullopt;
  }
  return dms_degrees(text);
}

void end_text_station(text_state& t, std::optional<points::field_place> at = std::nullopt) {
  if (!t.station_open) return;
  t.station_open = false;
  points::set_up(t.s.book, {t.station, at, t.instrument_height, t.station_code, t.station_line});
}

void end_text_shot(text_state& t) {
  if (!t.shot_open) return;
  t.shot_open = false;
  if (t.to_backsight) return;
  const std::string key(t.shot_key);
  if (t.offset)
    t.s.report.skip(t.shot_line, key + " with an OFFSET, not applied");
  else if (t.observed) {
    points::polar_shot shot = *t.observed;
    shot.target = t.target;
    shot.target_height = t.target_height;
    shot.description = t.code;
    shot.line = t.shot_line;
    points::add_shot(t.s.book, shot);
  } else {
    t.s.report.skip(t.shot_line,
                    t.angles_only ? key + " without a distance" : key + " without its observation");
  }
  t.observed.reset();
  t.angles_only = false;
  t.offset = false;
}

void read_text_record(text_state& t, const text_record& r, std::size_t line) {
  const std::string_view k = r.key;
  gts_state& s = t.s;
  const bool heads =
      k == "STN" || k == "BKB" || k == "BS" || k == "FS" || k == "SS" || k == "RES_OBS";
  if (heads) {
    end_text_shot(t);
    if (k != "BKB") end_text_station(t);
  }
  if (k != "XYZ") {
    if (t.xyz == text_state::coordinates_of::station && !heads) end_text_station(t);
    if (k != "BKB") t.xyz = text_state::coordinates_of::none;
  }
  if (k == "UNITS") {
    if (r.at(0) == "F") s.unit = linear_unit::foot;
    if (r.at(0) == "M") s.unit = linear_unit::metre;
    t.gons = r.at(1) == "G";
  } else if (k == "STN") {
    t.station = r.at(0);
    t.instrument_height = single(read_number(r.at(1)).value_or(0));
    t.station_code = r.at(2);
    t.station_line = line;
    t.station_open = true;
    t.xyz = text_state::coordinates_of::station;
  } else if (k == "XYZ") {
    const auto e = read_number(r.at(0)), n = read_number(r.at(1));
    const auto z = read_number(r.at(2));
    if (!e || !n) return s.report.skip(line, "XYZ without its coordinates");
    const points::field_place at{*n, *e, z ? single(*z) : points::null_elevation};
    if (t.xyz == text_state::coordinates_of::station)
      end_text_station(t, at);
    else if (t.xyz == text_state::coordinates_of::backsight)
      points::add_coordinates(s.book, t.backsight, at, {}, line);
    else
      s.report.skip(line, "XYZ of no station or backsight");
    t.xyz = text_state::coordinates_of::none;
  } else if (k == "BKB") {
    end_text_station(t);
    t.backsight = r.at(0);
    points::orient(s.book, {t.backsight, text_angle(t, r.at(2)), text_angle(t, r.at(1))});
    t.xyz = text_state::coordinates_of::backsight;
  } else if (k == "BS" || k == "FS" || k == "SS") {
    t.shot_open = true;
    t.to_backsight = k == "BS";
    t.shot_key = k;
    t.target = r.at(0);
    if (auto h = read_number(r.at(1))) t.target_height = single(*h);
    t.code = r.at(2);
    t.shot_line = line;
  } else if (k == "SD" || k == "HD" || k == "HV") {
    if (!t.shot_open) return s.report.skip(line, std::string(k) + " of no shot");
    const auto hz = text_angle(t, r.at(0));
    if (k == "HV") {
      t.angles_only = true;
      return;
    }
    points::polar_shot shot;
    if (k == "SD") {
      const auto v = text_angle(t, r.at(1)), d = read_number(r.at(2));
      if (!hz || !v) return;
      if (!d || *d == 0) {
        t.angles_only = true;
        return;
      }
      shot.vertical = *v;
      shot.slope_distance = *d;
    } else {
      const auto h = read_number(r.at(1)), v = read_number(r.at(2));
      if (!hz || !h || *h == 0) return;
      const double vd = v.value_or(0);
      shot.slope_distance = std::hypot(*h, vd);
      shot.vertical = std::atan2(*h, vd) * 180 / reduction_pi();
    }
    shot.horizontal = *hz;
    t.observed = shot;
  } else if (k == "OFFSET" || k == "PTL_OFF") {
    if (t.shot_open) t.offset = true;
  } else if (k == "RES_OBS") {
    s.report.skip(line, "RES_OBS, a free station's observation");
  } else if (!(k == "JOB" || k == "INST" || k == "DATE" || k == "TEMP" || k == "ATMOS" ||
               k == "SCALE" || k == "NAME" || k == "NOTE" || k == "CTL" || k == "MLM" ||
               k.starts_with("GTS-") || k.starts_with("TopSURV"))) {
    s.report.skip(line, k);
  }
}

read_result read_text(std::string_view bytes, const read_options& options, point_stream* to) {
  gts_state s;
  s.book.repeats = options.duplicates;
  points::expect_points(s.book, bytes.size() / 40);  // a point of the stream about 40 bytes
  text_state t{s};
  for_each_line(bytes, [&](const text_line& line) {
    if (is_blank(line.text)) return true;
    read_text_record(t, text_record_of(line.text), line.number);
    return true;
  });
  end_text_shot(t);
  end_text_station(t);
  return book_read(s.book, std::move(s.report), s.unit, to);
}

// The text form's first line names the program or the format, or is one
// of its records.
bool is_text_form(std::string_view line) {
  line = trimmed(line);
  if (line.starts_with("GTS-7") || line.starts_with("TopSURV")) return true;
  const text_record r = text_record_of(line);
  return (r.key == "JOB" || r.key == "STN" || r.key == "UNITS") && line.size() > r.key.size() &&
         (line[r.key.size()] == ' ' || line[r.key.size()] == '\t');
}

read_result read_gts_to(std::string_view bytes, const read_options& options, point_stream* to) {
  std::size_t first = 0;
  std::string_view first_text;
  for_each_line(bytes, [&](const text_line& line) {
    const std::string_view data = data_of(line.text);
    if (data.find_first_not_of(" \t\x03\x04") == std::string_view::npos) return true;
    first = line.number;
    first_text = trimmed(data);
    return false;
  });
  if (first == 0 || first_text.starts_with('_')) return read_packed(bytes, options, to);
  if (is_text_form(first_text)) return read_text(bytes, options, to);
  return refusal(kind, first,
                 "is no GTS record: an item \"_'\" or \"_+\", or a line \"STN\" "
                 "or \"GTS-7\", expected");
}

}  // namespace

read_result read_gts(std::string_view bytes, const read_options& options) {
  return read_gts_to(bytes, options, nullptr);
}

std::optional<core::failure> stream_gts(byte_source& source, const read_options& options,
                                        point_stream& out) {
  // Whole: the field book views its ids and codes in these bytes.
  const whole_bytes held(source);
  return read_gts_to(held.view(), options, &out).failure;
}

// An item begins the stream, after STX when the line is framed; or the
// text form's first line.
bool is_gts(std::string_view first_bytes) {
  for (const text_line& line : lines_of(first_bytes)) {
    const std::string_view data = data_of(line.text);
    if (is_blank(data)) continue;
    if (is_text_form(data)) return true;
    return data.size() >= 2 && data[0] == '_' &&
           (data[1] == '\'' || data[1] == '+' || data[1] == '(' || data[1] == ')');
  }
  return false;
}

}  // namespace quorvel::formats
