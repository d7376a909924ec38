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
// gives is a shot of the field book (points/field_book.hpp), from the
// station it follows, which is a point of the job. The reading needs the
// whole file, as a point's coordinates may come before or after its
// measurement.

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
  std::size_t line = 0;
};

struct coordinate_row {
  std::string_view id;
  std::size_t line = 0;
  decimal_number northing, easting;
  std::optional<decimal_number> elevation;
  std::string description;  // the words after the class
};

// The records of the file in their order.
struct event {
  enum kind { station, shot, row } what;
  std::size_t index;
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

std::optional<core::failure> stream_tps1200(byte_source& source, const read_options& options,
                                            point_stream& out) {
  // Whole: a point's coordinates may come after its measurement. The ids
  // are views of these bytes.
  const whole_bytes held(source);
  const std::string_view bytes = held.view();
  const std::vector<text_line> lines = lines_of(bytes);
  read_report& report = out.report;
  out.facts.unit = linear_unit::metre;
  std::vector<measurement> shots;
  std::vector<station_row> stations;
  std::vector<coordinate_row> rows;
  std::vector<event> order;
  table in = table::none;
  bool header_due = false;
  table_columns columns;
  std::vector<std::string_view> words;
  // Of the row at hand: not cleared for each row, which cost more than reading it.
  decimal_number values[table_columns::most];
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
    // The numbers of the row, each read once (every column the table
    // names is set for each row).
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
      s.line = number;
      stations.push_back(s);
      order.push_back({event::station, stations.size() - 1});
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
      order.push_back({event::shot, shots.size() - 1});
      continue;
    }
    // A coordinate row: its words after the numbers are the class, then
    // the codes. As written, with the digits the instrument gave.
    coordinate_row& c = rows.emplace_back();
    c.id = words[0];
    c.line = number;
    c.northing = values[columns.n];
    c.easting = values[columns.e];
    if (given(columns.h)) c.elevation = values[columns.h];
    for (std::size_t w = columns.numbers + 2; w < words.size(); ++w)
      c.description.append(c.description.empty() ? "" : " ").append(words[w]);
    order.push_back({event::row, rows.size() - 1});
  }
  // The records to the field book in file order: a measurement of a point
  // a table gives is that point, said; a row that gives a station's point
  // again is that point.
  std::vector<std::string_view> known;  // the ids the coordinate tables give
  if (!shots.empty()) {
    known.reserve(rows.size());
    for (const coordinate_row& c : rows) known.push_back(c.id);
    std::sort(known.begin(), known.end());
  }
  const angle_unit unit = unit_of(shots);
  points::field_book book;
  book.repeats = options.duplicates;
  points::expect_points(book, rows.size() + shots.size());
  std::vector<written_place> written;
  written.reserve(rows.size());
  std::vector<std::string_view> station_ids;
  std::size_t given_by_tables = 0, first_given = 0;  // measurements of points the tables give
  for (const event& e : order) {
    if (e.what == event::station) {
      const station_row& st = stations[e.index];
      points::set_up(book, {st.id,
                            points::field_place{st.northing, st.easting, st.elevation},
                            st.instrument_height,
                            {},
                            st.line});
      station_ids.push_back(st.id);
      continue;
    }
    if (e.what == event::row) {
      const coordinate_row& c = rows[e.index];
      const points::field_place at{
          c.northing.value, c.easting.value,
          c.elevation ? float(c.elevation->value) : points::null_elevation};
      if (std::find(station_ids.begin(), station_ids.end(), c.id) != station_ids.end()) {
        const auto known_at = points::known_place(book, c.id);
        if (known_at && known_at->northing == at.northing && known_at->easting == at.easting &&
            known_at->elevation == at.elevation) {
          report.notes.push_back("line " + std::to_string(c.line) + " gives the station " +
                                 std::string(c.id) + " again");
          continue;
        }
      }
      points::add_coordinates(book, c.id, at, c.description, c.line);
      written.push_back({c.line, c.northing, c.easting, c.elevation});
      continue;
    }
    const measurement& m = shots[e.index];
    if (std::binary_search(known.begin(), known.end(), m.id)) {
      if (given_by_tables++ == 0) first_given = m.line;
      continue;
    }
    if (m.station == 0) {
      report.skip(m.line, "a measurement before any station");
      continue;
    }
    points::polar_shot shot;
    shot.target = m.id;
    shot.horizontal = degrees_of(m.hz, unit);
    shot.horizontal_is = points::horizontal_zero::azimuth;
    shot.vertical = degrees_of(m.v, unit);
    shot.slope_distance = m.sd;
    shot.target_height = m.target_height;
    shot.line = m.line;
    points::add_shot(book, shot);
  }
  if (given_by_tables)
    report.notes.push_back(
        std::to_string(given_by_tables) +
        (given_by_tables == 1 ? " measurement" : " measurements") + " from line " +
        std::to_string(first_given) +
        " of points the coordinate tables give, as the instrument computed them");
  const std::size_t setups = report.setups;
  give_book_points(out, book, written);
  report.setups = setups;  // each station row, as the file gives them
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
