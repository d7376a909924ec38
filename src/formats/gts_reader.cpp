// Topcon GTS raw data in its packed form. The instrument sends lines of
// STX, up to 128 characters, four check digits and ETX; the characters of
// all lines are one stream of items, each an underscore, a type character
// and a value running to the next underscore:
//
//   _'STN1_(CODE_)1.540            station id, its code, instrument height
//   _+1_ ?+00043575m0970930+1317260g+00043530t**+00+00111_*CURB_,1.500
//                                  point id, measurement, code, target height
//
// The measurement: "?", the slope distance in mm with its unit (m metres,
// f feet), the zenith angle and the horizontal angle of 7 digits each with
// their unit (g gons to 4 decimals, d degrees as DDDMMSS), then what the
// instrument adds (horizontal distance, corrections, a check). A point's
// record ends at the next point or station: its target height follows its
// measurement. The horizontal angle is the azimuth; a station stands at
// 0, 0, 0. Lines without STX and ETX are read as the same stream.

#include <optional>
#include <string>
#include <vector>

#include "formats/reading.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::formats {

namespace {

constexpr std::string_view kind = "Topcon GTS";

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
std::optional<double> digits(std::string_view text, int decimals) {
  if (text.empty() || text.size() > 15) return std::nullopt;
  double value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  static constexpr double powers[] = {1, 10, 100, 1e3, 1e4};
  return value / powers[decimals];
}

std::optional<double> gts_angle(std::string_view text, char unit) {
  if (unit == 'g') {
    if (auto v = digits(text, 4)) return *v * degrees_per_gon;
    return std::nullopt;
  }
  if (unit == 'd') {
    if (text.size() != 7) return std::nullopt;
    std::string dms(text.substr(0, 3));
    dms.append(".").append(text.substr(3));
    if (text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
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
  points::station_setup station{};
  linear_unit unit = linear_unit::unknown;
  bool open = false;  // a point's record is under way
  std::string id, code;
  std::optional<measurement> shot;
  point_list list;
};

float single(double value) { return textio::to_single(value); }

void end_point(gts_state& s) {
  if (s.open && s.shot && s.shot->slope != 0) {
    const points::reduced_point p = points::reduce_observation(
        s.station, {s.shot->slope, s.shot->zenith, s.shot->horizontal}, reduction_pi());
    s.list.add(s.id, p.northing, p.easting, double(p.elevation), s.code);
  }
  s.open = false;
  s.shot.reset();
  s.id.clear();
  s.code.clear();
}

}  // namespace

read_result read_gts(std::string_view bytes, const read_options&) {
  // The stream first: the data of every line, and where each line begins in it.
  std::string stream;
  stream.reserve(bytes.size());
  std::vector<std::pair<std::size_t, std::size_t>> starts;  // offset in the stream, line
  std::size_t refused = 0;
  for_each_line(bytes, [&](const text_line& line) {
    const std::string_view data = data_of(line.text);
    if (data.find_first_not_of(" \t\x03\x04") == std::string_view::npos) return true;
    if (stream.empty() && data.find_first_not_of(" \t") != std::string_view::npos &&
        data[data.find_first_not_of(" \t")] != '_') {
      refused = line.number;
      return false;
    }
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
  if (refused) return refusal(kind, refused, "is no GTS record");
  auto line_of = [&](std::size_t offset) {
    std::size_t line = starts.empty() ? 1 : starts.front().second;
    for (std::size_t lo = 0, hi = starts.size(); lo < hi;) {
      const std::size_t mid = (lo + hi) / 2;
      if (starts[mid].first <= offset) {
        line = starts[mid].second;
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    return line;
  };
  // Then the items, each an underscore, its type and its value.
  gts_state s;
  s.station.elevation = 0;
  const std::string_view all = trimmed(stream);
  std::size_t at = all.find('_');
  while (at != std::string_view::npos && at + 1 < all.size()) {
    const char type = all[at + 1];
    const std::size_t next = all.find('_', at + 2);
    const std::string_view value =
        trimmed(all.substr(at + 2, next == std::string_view::npos ? next : next - at - 2));
    const std::size_t item_at = at;
    at = next;
    switch (type) {
      case '\'': end_point(s); break;
      case ')': s.station.instrument_height = single(read_number(value).value_or(0)); break;
      case '+':
        end_point(s);
        s.open = true;
        s.id = value;
        break;
      case ' ':
        if (!s.open || value.empty()) break;
        s.shot = measurement_of(value);
        if (!s.shot)
          return refusal(kind, line_of(std::size_t(all.data() - stream.data()) + item_at),
                         "holds no GTS measurement");
        if (s.unit == linear_unit::unknown) s.unit = s.shot->unit;
        break;
      case '*':
        if (s.open) s.code = value;
        break;
      case ',':
        if (auto h = read_number(value)) s.station.target_height = single(*h);
        break;
      default: break;
    }
  }
  end_point(s);
  return points_read(std::move(s.list), s.unit);
}

// An item begins the stream, after STX when the line is framed.
bool is_gts(std::string_view first_bytes) {
  for (const text_line& line : lines_of(first_bytes)) {
    const std::string_view data = data_of(line.text);
    if (is_blank(data)) continue;
    return data.size() >= 2 && data[0] == '_' &&
           (data[1] == '\'' || data[1] == '+' || data[1] == '(' || data[1] == ')');
  }
  return false;
}

}  // namespace quorvel::formats
