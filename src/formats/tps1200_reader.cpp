// Leica System 1200 "Data Export" text: a banner, the job's lines, then
// tables, each a title underlined with dashes, a header naming its columns
// and its rows, the values parted by blanks:
//
//   Points
//   ------
//   Point ID                  E                N                H       Class   Point Code
//   OA15                   450400.633       205881.967           57.057  CTRL    STN
//
//   TPS Station          Station ID  E  N  H  hi        a setup
//   TPS Measurements     Point ID  Hz  V  SD  HD  dH  hr ...
//   Points, Lines        Point ID  E  N  H  Class  Point Code (Line ID  Line Code)
//
// The coordinate tables give the points as the instrument computed them,
// the columns where the header names them; the words after the class are
// the point's description. A measurement is an observation from the setup
// under way, its Hz an azimuth (the instrument is oriented), its V from the
// zenith, in the unit that makes SD and V give its HD (degrees and minutes
// and seconds, gons or degrees). A measured point that a coordinate table
// gives is that point, the measurement said in the report; one that none
// gives is reduced through the field book. The reading needs the whole file,
// as a point's coordinates may come before or after its measurement.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "formats/kinds.hpp"
#include "formats/reading.hpp"

namespace quorvel::formats {

// The parts of its row in kinds.cpp.
identify_function is_tps1200;
read_function stream_tps1200;

namespace {

constexpr std::string_view kind = "Leica System 1200 Data Export";

enum class table { none, job, coordinates, stations, measurements, other };

table table_named(std::string_view title) {
  title = trimmed(title);
  if (title == "Job") return table::job;
  if (title == "Points" || title == "Lines" || title == "Areas") return table::coordinates;
  if (title == "TPS Station" || title == "TPS Stations") return table::stations;
  if (title == "TPS Measurements") return table::measurements;
  return table::other;
}

bool is_underline(std::string_view line) {
  line = trimmed(line);
  return line.size() >= 2 && line.find_first_not_of('-') == std::string_view::npos;
}

// The banner's lines: the title, centred, and its rule of pluses. A row
// begins with its id, never with a blank.
bool is_banner(std::string_view line) {
  if (line.starts_with('+')) return trimmed(line).find_first_not_of('+') == std::string_view::npos;
  return line.starts_with(' ') && line.find("Data Export") != std::string_view::npos;
}

// The words of a line, parted by blanks and tabs, into the room given.
void words_of(std::string_view line, std::vector<std::string_view>& words) {
  words.clear();
  std::size_t i = 0;
  constexpr std::uint64_t blanks = 0x2020202020202020;
  while (i < line.size()) {
    // The columns are parted by long runs of blanks: eight at a time.
    for (std::uint64_t eight; i + 8 <= line.size(); i += 8) {
      std::memcpy(&eight, line.data() + i, 8);
      if (eight != blanks) break;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
}

// A header's column names, parted by two blanks or more: "Point ID", "E".
std::vector<std::string_view> columns_of(std::string_view header) {
  std::vector<std::string_view> names;
  std::size_t i = 0;
  while (i < header.size()) {
    while (i < header.size() && (header[i] == ' ' || header[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < header.size() && header[i] != '\t' &&
           !(header[i] == ' ' && i + 1 < header.size() && header[i + 1] == ' '))
      ++i;
    if (i > start) names.push_back(trimmed(header.substr(start, i - start)));
  }
  return names;
}

// Where each value of a table's rows is: the word after the id.
struct table_columns {
  int e = -1, n = -1, h = -1, hi = -1;             // coordinates, a station's height
  int hz = -1, v = -1, sd = -1, hd = -1, hr = -1;  // a measurement
  int other = -1;                                  // a number not read: dH, Add. Const
  std::size_t numbers = 0;                         // the words of numbers after the id
  static constexpr std::size_t most = 12;          // of the columns read as numbers
};

table_columns columns_in(const std::vector<std::string_view>& names) {
  table_columns c;
  for (std::size_t i = 1; i < names.size(); ++i) {
    const std::string_view name = names[i];
    const int at = int(i) - 1;
    int* slot = name == "E"                            ? &c.e
                : name == "N"                          ? &c.n
                : name == "H"                          ? &c.h
                : name == "hi"                         ? &c.hi
                : name == "Hz"                         ? &c.hz
                : name == "V"                          ? &c.v
                : name == "SD"                         ? &c.sd
                : name == "HD"                         ? &c.hd
                : name == "hr"                         ? &c.hr
                : name == "dH" || name == "Add. Const" ? &c.other
                                                       : nullptr;
    if (!slot || i > table_columns::most) break;  // the words after the numbers: a class, codes
    *slot = at;
    c.numbers = i;
  }
  return c;
}

struct measurement {
  std::string_view id;
  double hz = 0, v = 0, sd = 0;
  std::optional<double> hd;
  float target_height = 0;
  std::size_t station = 0;  // in stations, from 1; 0: none yet
  std::size_t line = 0;
};

struct station_row {
  std::string_view id;
  double northing = 0, easting = 0;
  float elevation = points::null_elevation, instrument_height = 0;
};

// The unit of the angles: the one in which SD and V give HD.
enum class angle_unit { dms, gon, degree };

double degrees_of(double value, angle_unit unit) {
  switch (unit) {
    case angle_unit::gon: return value * degrees_per_gon;
    case angle_unit::degree: return value;
    case angle_unit::dms: {
      const double sign = value < 0 ? -1 : 1;
      const double a = std::fabs(value) + 5e-11;
      const double d = std::floor(a), m = std::floor((a - d) * 100);
      const double s = ((a - d) * 100 - m) * 100;
      return sign * (d + m / 60 + s / 3600);
    }
  }
  return value;
}

angle_unit unit_of(const std::vector<measurement>& shots) {
  for (const measurement& m : shots) {
    if (!m.hd || m.sd <= 0) continue;
    angle_unit best = angle_unit::dms;
    double off = INFINITY;
    for (angle_unit u : {angle_unit::dms, angle_unit::gon, angle_unit::degree}) {
      const double d =
          std::fabs(m.sd * std::sin(degrees_of(m.v, u) * reduction_pi() / 180) - *m.hd);
      if (d < off) {
        off = d;
        best = u;
      }
    }
    return best;
  }
  return angle_unit::dms;
}

}  // namespace

std::optional<read_error> stream_tps1200(byte_source& source, const read_options&,
                                         point_stream& out) {
  // Whole: a point's coordinates may come after its measurement. The ids
  // are views of these bytes.
  const std::string bytes = read_rest(source);
  const std::vector<text_line> lines = lines_of(bytes);
  read_report& report = out.report;
  out.facts.unit = linear_unit::metre;
  std::vector<measurement> shots;
  std::vector<station_row> stations;
  std::vector<std::string_view> known;  // the ids the coordinate tables give
  table in = table::none;
  bool header_due = false;
  table_columns columns;
  std::vector<std::string_view> words;
  std::size_t first = 0;
  while (first < lines.size() && is_blank(lines[first].text)) ++first;
  if (first == lines.size()) return std::nullopt;
  if (trimmed(lines[first].text).find("Data Export") == std::string_view::npos)
    return refused_at(kind, lines[first].number, "is not the banner of a System 1200 Data Export");
  for (std::size_t i = first + 1; i < lines.size(); ++i) {
    const std::string_view text = lines[i].text;
    const std::size_t number = lines[i].number;
    if (is_blank(text) || is_banner(text) || is_underline(text)) continue;
    if (i + 1 < lines.size() && is_underline(lines[i + 1].text)) {
      in = table_named(text);
      header_due = in != table::job;
      continue;
    }
    if (in == table::job || in == table::other) {
      if (in == table::other) report.skip(number, "a row of a table of another kind");
      continue;
    }
    if (in == table::none)
      return refused_at(
          kind, number,
          "comes before any table (\"" + std::string(trimmed(text).substr(0, 40)) + "\")");
    if (header_due) {
      columns = columns_in(columns_of(text));
      header_due = false;
      const bool usable = in == table::measurements
                              ? columns.hz >= 0 && columns.v >= 0 && columns.sd >= 0
                              : columns.e >= 0 && columns.n >= 0;
      if (!usable)
        return refused_at(kind, number, "is a table's header without the columns of its values");
      continue;
    }
    words_of(text, words);
    if (words.size() < columns.numbers + 1)
      return refused_at(kind, number,
                        "has " + std::to_string(words.size()) + " values where its table has " +
                            std::to_string(columns.numbers + 1));
    // The numbers of the row, each read once.
    decimal_number values[table_columns::most];
    for (std::size_t w = 1; w <= columns.numbers; ++w) {
      const std::optional<decimal_number> v = read_decimal(words[w]);
      if (!v)
        return refused_at(
            kind, number,
            "holds \"" + std::string(words[w].substr(0, 20)) + "\" in a column of numbers");
      values[w - 1] = *v;
    }
    auto value = [&](int column) { return values[column].value; };
    auto given = [&](int column) { return column >= 0; };
    if (in == table::stations) {
      station_row s;
      s.id = words[0];
      s.easting = value(columns.e);
      s.northing = value(columns.n);
      if (given(columns.h)) s.elevation = float(value(columns.h));
      if (given(columns.hi)) s.instrument_height = float(value(columns.hi));
      stations.push_back(s);
      ++report.setups;
      continue;
    }
    if (in == table::measurements) {
      measurement m;
      m.id = words[0];
      m.hz = value(columns.hz);
      m.v = value(columns.v);
      m.sd = value(columns.sd);
      if (given(columns.hd)) m.hd = value(columns.hd);
      if (given(columns.hr)) m.target_height = float(value(columns.hr));
      m.station = stations.size();
      m.line = number;
      shots.push_back(m);
      continue;
    }
    // A coordinate row: its words after the numbers are the class, then
    // the codes. As written, with the digits the instrument gave.
    point& p = out.next();
    p.id.assign(words[0]);
    p.northing = value(columns.n);
    p.easting = value(columns.e);
    p.decimals.northing = values[columns.n].decimals;
    p.decimals.easting = values[columns.e].decimals;
    p.elevation = no_elevation;
    if (given(columns.h)) {
      p.elevation = value(columns.h);
      p.decimals.elevation = values[columns.h].decimals;
    }
    for (std::size_t w = columns.numbers + 2; w < words.size(); ++w)
      p.description.append(p.description.empty() ? "" : " ").append(words[w]);
    known.push_back(words[0]);
  }
  // The measurements: of a point a table gives, said; else reduced.
  if (!shots.empty()) std::sort(known.begin(), known.end());
  const angle_unit unit = unit_of(shots);
  for (const measurement& m : shots) {
    if (std::binary_search(known.begin(), known.end(), m.id)) {
      report.skip(m.line, "a measurement of a point its coordinate table gives");
      continue;
    }
    if (m.station == 0) {
      report.skip(m.line, "a measurement before any station");
      continue;
    }
    const station_row& s = stations[m.station - 1];
    points::station_setup setup;
    setup.northing = s.northing;
    setup.easting = s.easting;
    setup.elevation = s.elevation;
    setup.instrument_height = s.instrument_height;
    setup.target_height = m.target_height;
    const points::reduced_point r = points::reduce_observation(
        setup, {m.sd, degrees_of(m.v, unit), degrees_of(m.hz, unit)}, reduction_pi());
    if (!(std::fabs(r.northing) < 1e15 && std::fabs(r.easting) < 1e15 &&
          std::fabs(r.elevation) < 1e15f)) {
      report.skip(m.line, "a measurement that gives no place");
      continue;
    }
    out.add(m.id, r.northing, r.easting, double(r.elevation), "");
  }
  return std::nullopt;
}

// The banner of the export opens the file.
bool is_tps1200(std::string_view first_bytes) {
  bool found = false;
  for_each_line(first_bytes, [&](const text_line& line) {
    if (is_blank(line.text)) return true;
    found = trimmed(line.text).find("Data Export") != std::string_view::npos;
    return false;
  });
  return found;
}

}  // namespace quorvel::formats
