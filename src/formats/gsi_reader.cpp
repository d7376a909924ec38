// Leica GSI-8 and GSI-16. A block is a row of words, each a word index of
// two digits, four information characters (the last the unit), a sign and
// 8 or 16 data characters, then a blank:
//
//   110002+0000A110 21.102+19723700 22.102+10000000 31..00+00045179
//   *110002+00000000GDEM5415 21.024+0000000003545100 ...     (GSI-16)
//
// A word 11 (point id) or 41 (code) begins a block, so blocks may follow
// each other on one line. What a block means:
//   84, 85, 86  station easting, northing, elevation: a station, written as a point
//   81, 82, 83  target easting, northing, elevation: copied as a point
//   21, 22 with 31 (or 32, with 33 or 22)  Hz, V, distances: reduced from the station
//   87, 88      target and instrument height, kept until changed
//   71 to 79    remarks: the point's description
//   41 to 49    a code block: its words describe the point before it
// Hz is taken as the azimuth (the instrument's circle is oriented, as its own
// coordinates 81/82 show); a station that no block gives is 0, 0, 0.
// A sighting without a distance, or with a distance of 0, gives no point.

#include <bitset>
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "formats/reading.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::formats {

namespace {

constexpr std::string_view kind = "Leica GSI";

struct gsi_word {
  int index = 0;    // 11, 21, ...
  char unit = '.';  // the sixth character
  bool negative = false;
  std::string_view data;
  bool block_start = false;  // an 11 or 41 word whose positions 3 to 6 are the block number
};

float single(double value) { return textio::to_single(value); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One word at the start of text, width 8 or 16; nothing when the text does
// not begin with one.
std::optional<gsi_word> word_at(std::string_view text, std::size_t width) {
  const std::size_t size = 7 + width;
  if (text.size() < size) return std::nullopt;
  if (!is_digit(text[0]) || !is_digit(text[1])) return std::nullopt;
  for (std::size_t i = 2; i < 6; ++i)
    if (!is_digit(text[i]) && text[i] != '.') return std::nullopt;
  if (text[6] != '+' && text[6] != '-') return std::nullopt;
  gsi_word w;
  w.index = (text[0] - '0') * 10 + (text[1] - '0');
  w.unit = text[5];
  w.negative = text[6] == '-';
  w.data = text.substr(7, width);
  for (char c : w.data)
    if (c == ' ' || c == '\t') return std::nullopt;
  w.block_start =
      (w.index == 11 || w.index == 41) && text.substr(2, 4).find('.') == std::string_view::npos;
  return w;
}

// The words of all blocks are kept in one list; a block views its own.
struct gsi_block {
  std::size_t first = 0, count = 0;
  std::size_t line = 0;
  std::span<const gsi_word> words{};
};

// The words of a line; false when the line is not made of words. A "*"
// before a word marks GSI-16, for it and the words after it.
bool split_words(std::string_view line, std::size_t number, std::vector<gsi_block>& blocks,
                 std::vector<gsi_word>& words) {
  std::size_t at = 0, width = 8;
  bool first = true;
  while (true) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at >= line.size()) return !first;
    if (line[at] == '*') {
      width = 16;
      ++at;
    }
    std::optional<gsi_word> w = word_at(line.substr(at), width);
    if (!w) return false;
    at += 7 + width;
    if (at < line.size() && line[at] != ' ') return false;
    if (first || w->block_start) blocks.push_back({words.size(), 0, number, {}});
    words.push_back(*w);
    ++blocks.back().count;
    first = false;
  }
}

// Data digits as a value with the unit's decimals; nothing when the data is
// no number.
std::optional<double> digits_value(const gsi_word& w, int decimals) {
  double value = 0;
  bool any = false;
  for (char c : w.data) {
    if (!is_digit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    any = true;
  }
  if (!any) return std::nullopt;
  static constexpr double powers[] = {1, 10, 100, 1e3, 1e4, 1e5};
  value /= powers[decimals];
  return w.negative ? -value : value;
}

std::optional<double> length_of(const gsi_word& w) {
  switch (w.unit) {
    case '0':
    case '1':
    case '.': return digits_value(w, 3);
    case '6':
    case '7': return digits_value(w, 4);
    case '8': return digits_value(w, 5);
    default: return std::nullopt;
  }
}

std::optional<double> angle_of(const gsi_word& w) {
  switch (w.unit) {
    case '2':
      if (auto v = digits_value(w, 5)) return *v * degrees_per_gon;
      break;
    case '3': return digits_value(w, 5);
    case '4': {
      // DDD.MMSSs
      const std::string_view d = w.data;
      if (d.size() < 6) return std::nullopt;
      std::string text(d.substr(0, d.size() - 5));
      text.append(".").append(d.substr(d.size() - 5));
      if (auto v = dms_degrees(text)) return w.negative ? -*v : *v;
      break;
    }
    case '5':
      if (auto v = digits_value(w, 4)) return *v * degrees_per_mil;
      break;
    default: break;
  }
  return std::nullopt;
}

linear_unit unit_of(const gsi_word& w) {
  if (w.unit == '1' || w.unit == '7') return linear_unit::foot;
  if (w.unit == '0' || w.unit == '6' || w.unit == '8') return linear_unit::metre;
  return linear_unit::unknown;
}

// Zero padding off the left of a text word: "0000MK27" -> "MK27", "00000000" -> "0".
std::string_view text_of(const gsi_word& w) {
  std::size_t first = w.data.find_first_not_of('0');
  return first == std::string_view::npos ? w.data.substr(w.data.size() - 1) : w.data.substr(first);
}

void join(std::string& to, std::string_view word) {
  if (word.empty()) return;
  if (!to.empty()) to += ' ';
  to.append(word);
}

struct gsi_state {
  points::station_setup station{};
  linear_unit unit = linear_unit::unknown;
  point_list list;
};

// The values of one block by word index, the first of each.
struct block_values {
  std::optional<std::string_view> id;
  std::bitset<100> present;
  double values[100];  // set where present
  std::string remarks;

  std::optional<double> operator[](int i) const {
    return present[std::size_t(i)] ? std::optional<double>(values[i]) : std::nullopt;
  }
  void set(int i, std::optional<double> v) {
    if (!v) return;
    present.set(std::size_t(i));
    values[i] = *v;
  }
};

void read_block(gsi_state& s, const gsi_block& b) {
  block_values v;
  for (const gsi_word& w : b.words) {
    const int i = w.index;
    if (i == 11 && !v.id)
      v.id = text_of(w);
    else if (i >= 71 && i <= 79)
      join(v.remarks, text_of(w));
    if (v.present[std::size_t(i)]) continue;
    if (i == 21 || i == 22)
      v.set(i, angle_of(w));
    else if ((i >= 31 && i <= 33) || (i >= 81 && i <= 88)) {
      v.set(i, length_of(w));
      if (v.present[std::size_t(i)] && s.unit == linear_unit::unknown) s.unit = unit_of(w);
    }
  }
  if (b.words.front().index == 41) {
    std::string code;
    for (const gsi_word& w : b.words)
      if (w.index >= 41 && w.index <= 49) join(code, text_of(w));
    if (!s.list.points.empty()) join(s.list.points.back().description, code);
    return;
  }
  auto value = [&](int i) { return v[i]; };
  if (auto h = value(88)) s.station.instrument_height = single(*h);
  if (auto h = value(87)) s.station.target_height = single(*h);
  const std::string_view id = v.id.value_or("");
  if (value(84) || value(85) || value(86)) {
    s.station.easting = value(84).value_or(0);
    s.station.northing = value(85).value_or(0);
    s.station.elevation = value(86) ? single(*value(86)) : points::null_elevation;
    s.list.add(id, s.station.northing, s.station.easting, value(86).value_or(no_elevation),
               v.remarks);
    return;
  }
  if (value(81) || value(82)) {
    s.list.add(id, value(82).value_or(0), value(81).value_or(0), value(83).value_or(no_elevation),
               v.remarks);
    return;
  }
  const auto hz = value(21);
  if (!hz) return;
  points::observation o;
  o.circle = *hz;
  const auto slope = value(31), zenith = value(22), horizontal = value(32), height = value(33);
  if (slope && zenith) {
    o.slope_distance = *slope;
    o.zenith = *zenith;
  } else if (horizontal && (height || zenith)) {
    const double vertical =
        height ? *height : *horizontal / std::tan(*zenith * reduction_pi() / 180);
    o.slope_distance = std::hypot(*horizontal, vertical);
    o.zenith = std::atan2(*horizontal, vertical) * 180 / reduction_pi();
  } else {
    return;
  }
  if (!(o.slope_distance != 0) || !std::isfinite(o.slope_distance)) return;
  const points::reduced_point r = points::reduce_observation(s.station, o, reduction_pi());
  s.list.add(id, r.northing, r.easting, double(r.elevation), v.remarks);
}

}  // namespace

read_result read_gsi(std::string_view bytes, const read_options&) {
  gsi_state s;
  s.station.elevation = 0;
  std::vector<gsi_block> blocks;  // of one line, and their words
  std::vector<gsi_word> words;
  std::size_t refused = 0;
  const bool read = for_each_line(bytes, [&](const text_line& line) {
    if (is_blank(line.text)) return true;
    blocks.clear();
    words.clear();
    if (!split_words(line.text, line.number, blocks, words)) {
      refused = line.number;
      return false;
    }
    for (gsi_block& b : blocks) {
      b.words = std::span(words).subspan(b.first, b.count);
      read_block(s, b);
    }
    return true;
  });
  if (!read) return refusal(kind, refused, "is no GSI block");
  return points_read(std::move(s.list), s.unit);
}

// The first line begins with a word 11 or 41.
bool is_gsi(std::string_view first_bytes) {
  for (const text_line& line : lines_of(first_bytes)) {
    if (is_blank(line.text)) continue;
    const bool star = line.text.starts_with('*');
    const auto w = word_at(line.text.substr(star ? 1 : 0), star ? 16 : 8);
    return w && w->block_start;
  }
  return false;
}

}  // namespace quorvel::formats
