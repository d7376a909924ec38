/*
 * Converts an SDR33 dump line by line: the first four characters give the record kind, the
 * layout's width picks the column table, and that kind's reader cuts the fields. Lines must come
 * in file order, because the run carries state between them: header and job records change the
 * layout for later lines, and station, backsight and target height records leave the values that
 * later observations are reduced with. Stations and coordinates are written as points directly,
 * observations after their reduction. Fields are cut and coordinates rounded through run.test0,
 * which therefore holds only its last use.
 */
#include "fieldimport/sdr33_records.hpp"

#include <optional>
#include <utility>

#include "textio/number_parse.hpp"

namespace quorvel::fieldimport {

namespace {

// The columns of each record kind, field by field in the order they are cut.
struct record_columns {
  piece station[6];     // id, first coordinate, second, elevation, instrument height, description
  piece coordinate[5];  // id, first coordinate, second, elevation, description
  piece backsight[4];   // station, backsight point, azimuth, circle reading
  piece target_height;
  piece observation[6];  // station, target, slope distance, zenith, circle reading, description
};

constexpr record_columns four_character{
    {{5, 4}, {9, 10}, {19, 10}, {29, 10}, {39, 10}, {49, 32}},
    {{5, 4}, {9, 10}, {19, 10}, {29, 10}, {39, 32}},
    {{5, 4}, {9, 4}, {13, 10}, {23, 10}},
    {5, 10},
    {{5, 4}, {9, 4}, {13, 10}, {23, 10}, {33, 10}, {43, 32}},
};

// Fields follow each other without gaps, so field i, counted from 0, starts at column 5 + 16 * i:
// the zenith, field 3, at 53.
constexpr record_columns sixteen_character{
    {{5, 16}, {21, 16}, {37, 16}, {53, 16}, {69, 16}, {85, 16}},
    {{5, 16}, {21, 16}, {37, 16}, {53, 16}, {69, 16}},
    {{5, 16}, {21, 16}, {37, 16}, {53, 16}},
    {5, 16},
    {{5, 16}, {21, 16}, {37, 16}, {53, 16}, {69, 16}, {85, 16}},
};

enum class record_kind { other, station, coordinate, backsight, target_height, observation };

bool is_derivation_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// At width 4 only the listed codes count; otherwise the first two characters decide and the
// derivation may be any two capitals or digits, except for type 09. So "02KI" is a station at
// width 16 and other at width 4.
record_kind kind_of(std::string_view code, int width) {
  using enum record_kind;
  if (width == 4) {
    if (code == "08KI") return coordinate;
    if (code == "02TP" || code == "02SO") return station;
    if (code == "07TP") return backsight;
    if (code == "03NM" || code == "03SO") return target_height;
    if (code == "09F1") return observation;
    return other;
  }
  // The size test must come first, as it guards the two indexes: the code was cut with its outer
  // blanks dropped and can be shorter than four.
  if (code.size() != 4 || !is_derivation_letter(code[2]) || !is_derivation_letter(code[3]))
    return other;
  std::string_view type = code.substr(0, 2), derivation = code.substr(2);
  if (type == "02") return station;
  if (type == "03") return target_height;
  if (type == "07") return backsight;
  if (type == "08") return coordinate;
  if (type == "09" &&
      (derivation == "F1" || derivation == "F2" || derivation == "MC" || derivation == "MD"))
    return observation;
  return other;
}

std::string quoted(char c) { return c == '\0' ? std::string("\"\"") : std::string("\"") + c + '"'; }

void read_header(sdr33_run& run, std::string_view line) {
  sdr33_layout& layout = run.layout;
  // Settled before the angle unit and the order, whose checks raise a fault only at width 16. The
  // size test also keeps substr(4, 5) inside a short line.
  if (!layout.width_given) layout.width = line.size() >= 9 && line.substr(4, 5) == "SDR33" ? 16 : 4;
  const std::string code(line.substr(0, 4));
  if (!layout.angle_unit_given) {
    layout.angle_unit = character_in_column(line, 41);
    const char u = layout.angle_unit;
    if (layout.width == 16 && u != '1' && u != '2' && u != '4')
      run.fault =
          sdr33_header_fault{"the " + code + " header's angle unit " + quoted(u) + " (column 41)",
                             "is none of 1 (degrees), 2 (gons) and 4 (mils)", "--angle-unit"};
  }
  if (!layout.order_given) {
    const char order = character_in_column(line, 45);
    layout.easting_first = order == '2';
    if (layout.width == 16 && order != '1' && order != '2' && !run.fault)
      run.fault = sdr33_header_fault{
          "the " + code + " header's coordinate order " + quoted(order) + " (column 45)",
          "is none of 1 (northing first) and 2 (easting first)", "--coordinate-order"};
  }
}

void read_job(sdr33_layout& layout, std::string_view line) {
  if (layout.width_given) return;
  // '1' sets 16 columns and '2' sets 4 for the lines that follow; another character leaves the
  // width in force.
  const char width = character_in_column(line, 21);
  if (width == '1') layout.width = 16;
  if (width == '2') layout.width = 4;
}

// Degrees per unit of the header's angles; nothing for a unit not known.
std::optional<double> degrees_per_unit(const sdr33_layout& layout) {
  // The unit counts at width 16 only; narrow records are taken as degrees. There 100 gons give 90
  // degrees, and so do 1600 mils.
  if (layout.width == 4) return 1.0;
  switch (layout.angle_unit) {
    case '1': return 1.0;
    case '2': return 0.9;      // gons
    case '4': return 0.05625;  // mils
    default: return std::nullopt;
  }
}

double as_double(std::string_view text) { return textio::parse_number(text); }
float as_single(std::string_view text) { return textio::to_single(textio::parse_number(text)); }
// An empty elevation is the null elevation.
float as_elevation(std::string_view text) { return as_single(text.empty() ? "-9.999" : text); }

std::string cut(sdr33_run& run, std::string_view line, piece p) {
  return cut_field(run.test0, line, p);
}

// The two coordinates in the file's order, as northing and easting.
std::pair<double, double> north_east(const sdr33_run& run, double first, double second) {
  if (run.layout.width == 16 && run.layout.easting_first) return {second, first};
  return {first, second};
}

void write_point(sdr33_run& run, const std::string& id, double northing, double easting,
                 float elevation, const std::string& description) {
  round_coordinates(run.test0, northing, easting, elevation);
  note_point_number(run.counter, as_single(id));
  add_point_line(run.out, id, northing, easting, elevation, description);
}

void read_station(sdr33_run& run, std::string_view line, const piece (&p)[6]) {
  std::string id = cut(run, line, p[0]);
  double first = as_double(cut(run, line, p[1]));
  double second = as_double(cut(run, line, p[2]));
  float elevation = as_elevation(cut(run, line, p[3]));
  std::string height = cut(run, line, p[4]);
  // With a null elevation the height text is not parsed, and 0 stands in its place.
  float instrument_height = as_single(elevation == null_elevation ? "0" : height);
  std::string description = cut(run, line, p[5]);
  auto [northing, easting] = north_east(run, first, second);
  sdr33_values& station = run.values;
  // Kept as parsed: write_point rounds its own copies, so later observations are reduced from the
  // unrounded station.
  station.station_northing = northing;
  station.station_easting = easting;
  station.station_elevation = elevation;
  station.instrument_height = instrument_height;
  ++run.tally.setups;
  write_point(run, id, northing, easting, elevation, description);
}

void read_coordinate(sdr33_run& run, std::string_view line, const piece (&p)[5],
                     bool follows_observation) {
  std::string id = cut(run, line, p[0]);
  // At width 16 a coordinate on the line right after an observation of the same id is counted and
  // dropped, because that point has already been worked out from the observation. With another id,
  // or with a line in between, it is written as a point.
  if (run.layout.width == 16 && follows_observation && id == run.observed_id) {
    ++run.tally.own_reductions;
    return;
  }
  double first = as_double(cut(run, line, p[1]));
  double second = as_double(cut(run, line, p[2]));
  float elevation = as_elevation(cut(run, line, p[3]));
  std::string description = cut(run, line, p[4]);
  auto [northing, easting] = north_east(run, first, second);
  write_point(run, id, northing, easting, elevation, description);
}

void read_backsight(sdr33_run& run, std::string_view line, const piece (&p)[4]) {
  const std::optional<double> factor = degrees_per_unit(run.layout);
  // With an unknown unit the record is passed over: the earlier azimuth and circle stay in force,
  // though the line was counted in records_found.
  if (!factor) return;
  cut(run, line, p[0]);
  cut(run, line, p[1]);
  const double azimuth = as_double(cut(run, line, p[2])) * *factor;
  double circle = as_double(cut(run, line, p[3])) * *factor;
  run.backsight_azimuth = azimuth;
  run.values.backsight_circle = circle;
}

void read_target_height(sdr33_run& run, std::string_view line, piece p) {
  std::string height = cut(run, line, p);
  bool no_elevation = run.values.station_elevation == null_elevation;
  run.values.target_height = as_single(no_elevation ? "0" : height);
}

void read_observation(sdr33_run& run, std::string_view line, const piece (&p)[6]) {
  const std::optional<double> factor = degrees_per_unit(run.layout);
  if (!factor) return;
  cut(run, line, p[0]);
  std::string target = cut(run, line, p[1]);
  std::string distance = cut(run, line, p[2]);
  observation shot;
  shot.slope_distance = as_double(distance);
  shot.zenith = as_double(cut(run, line, p[3])) * *factor;
  shot.circle = as_double(cut(run, line, p[4])) * *factor;
  std::string description = cut(run, line, p[5]);
  if (run.layout.width == 16) {
    // Returns before observed_id and after_observation are set, so a coordinate on the next line
    // is kept, and before the point number is noted. Line numbers are stored only while the count
    // is below eight; the count itself goes on.
    if (distance.empty()) {  // a pointing without a distance: no point
      constexpr std::size_t lines_kept = 8;
      if (run.tally.angle_only++ < long(lines_kept))
        run.tally.angle_only_lines.push_back(run.line_number);
      return;
    }
    run.observed_id = target;
    run.after_observation = true;
  }
  note_point_number(run.counter, as_single(target));

  const sdr33_values& s = run.values;
  const station_setup setup{.northing = s.station_northing,
                            .easting = s.station_easting,
                            .elevation = s.station_elevation,
                            .instrument_height = s.instrument_height,
                            .target_height = s.target_height,
                            .backsight_azimuth = run.backsight_azimuth,
                            .backsight_circle = s.backsight_circle};
  reduced_point point = reduce_observation(setup, shot, run.pi);
  round_coordinates(run.test0, point.northing, point.easting, point.elevation);
  split_description_suffix(run.test0, run.counter,
                           {target, point.northing, point.easting, point.elevation, description},
                           run.out);
}

}  // namespace

// Counts characters when the whole line has the form of UTF-8, else bytes. With one two-byte
// letter ahead of it, column 41 is the byte at index 41 instead of 40. A column past the end, or
// one holding a character that is not ASCII, gives '\0'.
char character_in_column(std::string_view line, std::size_t column) {
  // The length of the UTF-8 sequence each byte leads; 0 for a byte that
  // leads none.
  auto sequence = [](unsigned char b) -> std::size_t {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
  };
  bool utf8 = true;
  for (std::size_t i = 0; i < line.size() && utf8;) {
    const std::size_t n = sequence(static_cast<unsigned char>(line[i]));
    // A sequence that would run past the end clears utf8 here, which keeps the inner loop from
    // reading beyond the line.
    utf8 = n != 0 && i + n <= line.size();
    for (std::size_t k = 1; k < n && utf8; ++k)
      utf8 = (static_cast<unsigned char>(line[i + k]) & 0xC0) == 0x80;
    i += n == 0 ? 1 : n;
  }
  std::size_t at = 0;
  for (std::size_t c = 1; c < column && at < line.size(); ++c)
    at += utf8 ? sequence(static_cast<unsigned char>(line[at])) : 1;
  if (at >= line.size() || static_cast<unsigned char>(line[at]) >= 0x80) return '\0';
  return line[at];
}

void convert_sdr33_line(sdr33_run& run, std::string_view line) {
  std::string code = cut(run, line, {1, 4});
  // Taken and cleared on every line, headers included, so the flag reaches only the line directly
  // after the observation.
  const bool follows_observation = std::exchange(run.after_observation, false);
  if (line.starts_with("00")) return read_header(run, line);
  if (line.starts_with("10")) return read_job(run.layout, line);
  const record_columns& columns = run.layout.width == 16 ? sixteen_character : four_character;
  const record_kind kind = kind_of(code, run.layout.width);
  // Counted before the reader runs, so records it then skips, such as a dropped coordinate or a
  // pointing without a distance, are included.
  if (kind != record_kind::other) ++run.records_found;
  switch (kind) {
    case record_kind::station: return read_station(run, line, columns.station);
    case record_kind::coordinate:
      return read_coordinate(run, line, columns.coordinate, follows_observation);
    case record_kind::backsight: return read_backsight(run, line, columns.backsight);
    case record_kind::target_height: return read_target_height(run, line, columns.target_height);
    case record_kind::observation: return read_observation(run, line, columns.observation);
    case record_kind::other: return;
  }
}

}  // namespace quorvel::fieldimport
