// Zeiss Elta raw data in its four record formats, one record a line:
//
//   R4      For R4|KR NTR1100|X       21.259 m   |Y       59.620 m   |Z  ...|
//   R5      For R5|Adr 0008|KR NTR1100|X       21.259 m   |Y ...|
//   R-E     For M5|Adr 00008|PI1                1100CONTR   |X          21.259 m   |...|
//   REC 500    0007                 508 0863    X       77.688 Y       -91.484 Z   156.261
//
// A record is a text (R4 and R5 "TR", M5 "TI", REC 500 a word at column 9)
// or a point (its id and code: R4 and R5 the code in the three characters
// before the four of the number, M5 the number of 12 characters and the
// code of 5, REC 500 the number ending at column 27 and the code after it),
// and up to three values, each a type, a number and its unit:
//
//   X Y Z    the northing, easting and elevation (X is the Hochwert)
//   Hz V1..  the circle reading and the vertical angle (V1 from the zenith,
//            V2 from the horizon, V3 the nadir's); SD, HD slope and
//            horizontal distance, h the height difference
//   th ih    the target and instrument heights, kept until changed
//   m Om     the scale of the distances and the orientation of the circle
//
// The text OR.COOR opens an orientation: its point coded S is the station
// (a later S with Z alone its elevation, the setup again), its point coded
// A the backsight, which Om, the azimuth of the circle's zero, stands for;
// m is the scale of the horizontal distances. POLAR opens the shots. A
// point with X and Y is a point as the instrument computed it, its digits
// as written; one with Hz and a distance is a shot. The setups, their
// orientation and repeated shots are the field book's
// (points/field_book.hpp). Angles are in the unit each value names (gons
// when it names none, as REC 500 writes them).

#include <cmath>
#include <string>

#include "formats/kinds.hpp"
#include "formats/reading.hpp"

namespace quorvel::formats {

// The parts of its row in kinds.cpp.
identify_function is_zeiss;
read_function stream_zeiss;

namespace {

constexpr std::string_view kind = "Zeiss Elta";

struct zeiss_value {
  std::string_view type, number, unit;
};

struct zeiss_record {
  std::size_t line = 0;
  bool is_text = false;
  std::string_view text;      // of a text record: "OR.COOR"
  std::string_view id, code;  // of a point
  zeiss_value values[4];
  std::size_t count = 0;
};

enum class layout { r4, r5, m5, rec500 };

// The parts of a line or of a block, in place: at most `room` of them.
struct parts {
  static constexpr std::size_t room = 8;
  std::size_t count = 0;
  bool overflowed = false;
  std::string_view operator[](std::size_t i) const { return {start[i], size[i]}; }
  void add(std::string_view p) {
    if (count == room) {
      overflowed = true;
    } else {
      start[count] = p.data();
      size[count++] = p.size();
    }
  }

 private:
  // Unset past count: a room cleared at every block cost more than reading it.
  const char* start[room];
  std::size_t size[room];
};

parts split(std::string_view line, char separator) {
  parts out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = line.find(separator, start);
    out.add(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

parts words_of(std::string_view text) {
  parts words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.add(text.substr(start, i - start));
  }
  return words;
}

std::string_view cut(std::string_view text, std::size_t from, std::size_t to) {
  if (from >= text.size()) return {};
  return trimmed(text.substr(from, to - from));
}

std::optional<layout> layout_of(std::string_view line) {
  if (line.starts_with("For R4|")) return layout::r4;
  if (line.starts_with("For R5|")) return layout::r5;
  if (line.starts_with("For M5|")) return layout::m5;
  // REC 500: the address right in the first seven columns, then a blank.
  if (line.size() < 8 || line[7] != ' ') return std::nullopt;
  const std::string_view address = trimmed(line.substr(0, 7));
  if (address.empty() || address.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  return layout::rec500;
}

// A value block of R4, R5 and M5: "X       21.259 m   ".
std::optional<std::string> add_block(zeiss_record& r, std::string_view block) {
  const parts w = words_of(block);
  if (w.count == 0) return std::nullopt;
  if (w.count < 2 || w.count > 3) return "a value block of neither a type, a number and a unit";
  if (r.count == std::size(r.values)) return "more values than a record holds";
  r.values[r.count++] = {w[0], w[1], w.count == 3 ? w[2] : std::string_view{}};
  return std::nullopt;
}

// The record of a line, or why the line is none.
std::optional<std::string> parse(std::string_view line, layout l, zeiss_record& r) {
  if (l == layout::rec500) {
    if (line.size() > 8 && line[8] != ' ') {
      r.is_text = true;
      r.text = cut(line, 8, 36);
    } else {
      r.id = cut(line, 8, 27);
      r.code = cut(line, 27, 36);
      r.is_text = r.id.empty();
    }
    const parts w = words_of(line.size() > 36 ? line.substr(36) : "");
    if (w.overflowed) return "more values than a record holds";
    if (w.count % 2) return "values that are not each a type and a number";
    for (std::size_t i = 0; i < w.count; i += 2) {
      if (r.count == std::size(r.values)) return "more values than a record holds";
      r.values[r.count++] = {w[i], w[i + 1], {}};
    }
    return std::nullopt;
  }
  const parts blocks = split(line, '|');
  if (blocks.overflowed) return "more blocks than a record holds";
  const std::size_t head = l == layout::r4 ? 1 : 2;  // the point's or text's block
  if (blocks.count < head + 1) return "no point or text block";
  if (l != layout::r4 && !blocks[1].starts_with("Adr ")) return "no address block";
  const std::string_view block = blocks[head];
  const std::string_view type = block.substr(0, std::min<std::size_t>(2, block.size()));
  if (type == "TR" || type == "TI") {
    r.is_text = true;
    r.text = cut(block, 3, block.size());
  } else if (l == layout::m5) {
    r.id = cut(block, 3, 23);
    r.code = cut(block, 23, 28);
  } else {
    r.code = cut(block, 3, 6);
    r.id = cut(block, 6, block.size());
  }
  for (std::size_t i = head + 1; i < blocks.count; ++i)
    if (auto bad = add_block(r, blocks[i])) return bad;
  return std::nullopt;
}

// Inlined, as the small ones below: an optional<double> returned from a
// call is built in memory and read back whole, a stall of the processor's
// store forwarding on every number of the file.
[[gnu::always_inline]] inline std::optional<double> angle_in_degrees(const zeiss_value& v) {
  const std::optional<double> n = read_number(v.number);
  if (!n) return std::nullopt;
  const std::string_view u = v.unit;
  if (u.empty() || u == "grd" || u == "gon" || u == "gr") return *n * degrees_per_gon;
  if (u == "deg" || u == "dec") return *n;
  if (u == "DMS" || u == "dms") return dms_degrees(v.number);
  if (u == "mil") return *n * degrees_per_mil;
  return std::nullopt;
}

struct zeiss_state {
  explicit zeiss_state(point_stream& o) : out(o), report(o.report) {}
  point_stream& out;
  read_report& report;
  points::field_book book;
  std::vector<written_place> written;  // the coordinate records, for their digits
  linear_unit unit = linear_unit::unknown;
  bool orienting = false;  // within an orientation block
  // The station under way, for a later record of its elevation.
  std::string_view station;
  points::field_place at{};
  float instrument_height = 0, target_height = 0;
  double scale = 1;
  std::optional<double> orientation;                // Om, degrees
  std::size_t backsights = 0, first_backsight = 0;  // of the orientations, which Om stands for
};

const zeiss_value* value_of(const zeiss_record& r, std::string_view type) {
  for (std::size_t i = 0; i < r.count; ++i)
    if (r.values[i].type == type) return &r.values[i];
  return nullptr;
}

// The orientation Om as the field book takes it: the azimuth of the
// circle's zero.
void orient(zeiss_state& s) {
  if (s.orientation) points::orient(s.book, {{}, 0.0, *s.orientation});
}

void set_up(zeiss_state& s, std::string_view id, const zeiss_record& r) {
  points::set_up(s.book, {id, s.at, s.instrument_height, r.code, r.line});
  s.station = id;
  orient(s);
}

std::optional<std::string> read_record(zeiss_state& s, const zeiss_record& r) {
  if (r.is_text) {
    if (r.text == "OR.COOR" || r.text.starts_with("OR")) s.orienting = true;
    if (r.text == "POLAR") s.orienting = false;
  }
  // Each value read once, by its type; X, Y and Z with their digits.
  std::optional<decimal_number> xd, yd, zd;
  std::optional<double> th, ih, m, sd, hd, h;
  for (std::size_t i = 0; i < r.count; ++i) {
    const zeiss_value& v = r.values[i];
    const std::string_view t = v.type;
    std::optional<decimal_number>* coordinate = t == "X"   ? &xd
                                                : t == "Y" ? &yd
                                                : t == "Z" ? &zd
                                                           : nullptr;
    std::optional<double>* length = t == "th"   ? &th
                                    : t == "ih" ? &ih
                                    : t == "m"  ? &m
                                    : t == "SD" ? &sd
                                    : t == "HD" ? &hd
                                    : t == "h"  ? &h
                                                : nullptr;
    if (!coordinate && !length) continue;
    const std::optional<decimal_number> n = read_decimal(v.number);
    if (!n) return "its " + std::string(t) + " \"" + std::string(v.number) + "\" is no number";
    if (coordinate && !*coordinate) *coordinate = n;
    if (length && !*length) *length = n->value;
  }
  if (const zeiss_value* v = value_of(r, "X"); v && s.unit == linear_unit::unknown) {
    s.unit = v->unit == "ft" ? linear_unit::foot : linear_unit::metre;
    s.out.facts.unit = s.unit;
  }
  if (th) s.target_height = float(*th);
  if (ih) {
    s.instrument_height = float(*ih);
    points::set_instrument_height(s.book, s.instrument_height);
  }
  if (m) s.scale = *m;
  if (const zeiss_value* om = value_of(r, "Om")) {
    const auto a = angle_in_degrees(*om);
    if (!a) return "its Om \"" + std::string(om->number) + "\" is no angle";
    s.orientation = *a;
    orient(s);
  }
  if (r.is_text) return std::nullopt;
  const float elevation = zd ? float(zd->value) : points::null_elevation;
  const bool station = r.code == "S", backsight = r.code == "A";
  if (s.orienting && (station || backsight) && xd && yd) {
    if (station) {
      s.at = {xd->value, yd->value, elevation};
      set_up(s, r.id, r);
    } else if (s.backsights++ == 0) {
      s.first_backsight = r.line;
    }
    return std::nullopt;
  }
  if (station && zd && !xd && !yd) {
    // The station's elevation, found after it: the setup again, at it.
    s.at.elevation = elevation;
    set_up(s, r.id, r);
    return std::nullopt;
  }
  if (xd && yd) {
    points::add_coordinates(s.book, r.id, {xd->value, yd->value, elevation}, r.code, r.line);
    s.written.push_back({r.line, *xd, *yd, zd});
    return std::nullopt;
  }
  const zeiss_value* hz = value_of(r, "Hz");
  if (!hz || (!sd && !hd)) {
    if (r.count) s.report.skip(r.line, "a point record without coordinates or a shot");
    return std::nullopt;
  }
  const auto circle = angle_in_degrees(*hz);
  if (!circle) return "its Hz \"" + std::string(hz->number) + "\" is no angle";
  // The vertical angle from the zenith, from what the record gives.
  std::optional<double> zenith;
  if (const zeiss_value* v = value_of(r, "V1")) zenith = angle_in_degrees(*v);
  if (const zeiss_value* v = value_of(r, "V2"))
    if (auto a = angle_in_degrees(*v)) zenith = 90 - *a;
  if (const zeiss_value* v = value_of(r, "V3"))
    if (auto a = angle_in_degrees(*v)) zenith = 180 - *a;
  const double pi = reduction_pi();
  double horizontal = 0, vertical = 0;
  if (sd && zenith) {
    horizontal = *sd * std::sin(*zenith * pi / 180);
    vertical = *sd * std::cos(*zenith * pi / 180);
  } else if (hd) {
    horizontal = *hd;
    vertical = h ? *h - double(s.instrument_height) + double(s.target_height)
                 : (zenith ? *hd / std::tan(*zenith * pi / 180) : 0);
  } else {
    s.report.skip(r.line, "a shot without its vertical angle");
    return std::nullopt;
  }
  // The scale is of the horizontal distance: the shot as the book takes
  // it, its slope and zenith from the scaled distance and the height.
  horizontal *= s.scale;
  if (!(std::fabs(horizontal) < 1e12 && std::fabs(vertical) < 1e12) ||
      !(horizontal != 0 || vertical != 0)) {
    s.report.skip(r.line, "a shot that gives no place");
    return std::nullopt;
  }
  points::polar_shot shot;
  shot.target = r.id;
  shot.horizontal = *circle;
  shot.horizontal_is = points::horizontal_zero::circle;
  shot.slope_distance = std::hypot(horizontal, vertical);
  shot.vertical = std::atan2(horizontal, vertical) * 180 / pi;
  shot.target_height = s.target_height;
  shot.description = r.code;
  shot.line = r.line;
  points::add_shot(s.book, shot);
  return std::nullopt;
}

}  // namespace

std::optional<core::failure> stream_zeiss(byte_source& source, const read_options& options,
                                          point_stream& out) {
  // Whole: the field book views its ids and codes in these bytes.
  const whole_bytes held(source);
  const std::string_view bytes = held.view();
  zeiss_state s(out);
  s.book.repeats = options.duplicates;
  points::expect_points(s.book, bytes.size() / 80);  // a record takes about 80 bytes
  std::optional<layout> format;
  std::optional<core::failure> refused;
  for_each_line(bytes, [&](const text_line& line) {
    if (is_blank(line.text)) return true;
    if (trimmed(line.text) == "END") return false;
    const std::optional<layout> l = layout_of(line.text);
    if (!l || (format && *l != *format)) {
      refused = refused_at(kind, line.number,
                           format ? "is a record of another Zeiss format" : "is no Zeiss record");
      return false;
    }
    format = l;
    zeiss_record r;
    r.line = line.number;
    std::optional<std::string> bad = parse(line.text, *l, r);
    if (!bad) bad = read_record(s, r);
    if (bad) refused = refused_at(kind, line.number, "is no Zeiss record: " + *bad);
    return !bad;
  });
  if (refused) return refused;
  if (s.backsights)
    out.report.notes.push_back(
        (s.backsights == 1
             ? "the backsight of the orientation at line "
             : std::to_string(s.backsights) + " backsights of orientations, the first at line ") +
        std::to_string(s.first_backsight) + ", oriented by Om and no point");
  give_book_points(out, s.book, s.written);
  return std::nullopt;
}

// The first record is of R4, R5 or M5 by its head, or of REC 500 by its
// address and a text or a point with a value of a Zeiss type.
bool is_zeiss(std::string_view first_bytes) {
  bool found = false;
  for_each_line(first_bytes, [&](const text_line& line) {
    if (is_blank(line.text)) return true;
    const std::optional<layout> l = layout_of(line.text);
    if (!l) return false;
    if (*l != layout::rec500) {
      found = true;
      return false;
    }
    zeiss_record r;
    found = !parse(line.text, *l, r) && (r.is_text ? !r.text.empty() : r.count > 0) &&
            line.text.size() >= 36;
    return false;
  });
  return found;
}

}  // namespace quorvel::formats
