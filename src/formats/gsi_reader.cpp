// Leica GSI-8 and GSI-16. A block is a row of words, each a word index of
// two digits, four information characters (the last the unit), a sign and
// its data (8 characters in GSI-8, 16 in GSI-16: fewer, or padded with
// blanks, are read as well), then a blank:
//
//   110002+0000A110 21.102+19723700 22.102+10000000 31..00+00045179
//   *110002+00000000GDEM5415 21.024+0000000003545100 ...     (GSI-16)
//
// A word 11 (point id) or 41 (code) begins a block, so blocks may follow
// each other on one line. What a block means:
//   84, 85, 86  station easting, northing, elevation: a setup, its station
//               written as a point; its instrument's Hz are azimuths. With a
//               word 25 (Hz0 - Hz, the orientation of a free station) it is
//               the station the instrument computed from the shots just
//               before it: those made since the last block with coordinates
//               (32 at most), while no station was set up or while the
//               instrument wrote coordinates beside its shots, are reduced
//               from it, their Hz corrected by that word
//   81, 82, 83  target easting, northing, elevation: copied as a point
//               (the instrument's own, beside its observation)
//   21, 22 with 31 (or 32, with 33 or 22)  Hz, V, distances: a shot
//   87, 88      target and instrument height, kept until changed
//   71 to 79    remarks: the point's description
//   41 to 49    a code block: code 2 (or 21) sets up the station 42 with the
//               instrument height 43 (and target height 44); code 3 sets the
//               target height 42; any other code and its info words (empty
//               ones dropped) describe a point: the one after it when the
//               file begins its codes before their measurements, else the
//               one before it.
// A value of dashes ("-----") is none. The setups, their orientation and
// the repeated shots are the field book's (points/field_book.hpp). A
// sighting without a distance gives no point; the report says so.

#include <bitset>
#include <cmath>
#include <deque>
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
  std::string_view data;     // trailing blanks off
  bool block_start = false;  // an 11 or 41 word whose positions 3 to 6 are the block number
};

float single(double value) { return textio::to_single(value); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The seven characters that lead a word: "21.324+".
bool is_word_head(std::string_view text) {
  if (text.size() < 7 || !is_digit(text[0]) || !is_digit(text[1])) return false;
  for (std::size_t i = 2; i < 6; ++i)
    if (!is_digit(text[i]) && text[i] != '.') return false;
  return text[6] == '+' || text[6] == '-';
}

// Where the data of a word starting at `from` ends: at a blank once the
// data has its width, else at a blank that only blanks, the line's end or
// the next word follow (a shorter word padded with blanks).
std::size_t data_end(std::string_view line, std::size_t from, std::size_t width) {
  for (std::size_t j = from; j < line.size(); ++j) {
    if (line[j] != ' ') continue;
    if (j - from >= width) return j;
    std::size_t k = j;
    while (k < line.size() && line[k] == ' ') ++k;
    if (k == line.size()) return j;
    const std::string_view rest = line.substr(k);
    if (is_word_head(rest) || (rest.starts_with('*') && is_word_head(rest.substr(1)))) return j;
  }
  return line.size();
}

// The usual word: its width of data without a blank, then a blank or the
// line's end.
bool has_its_width(std::string_view line, std::size_t from, std::size_t width) {
  if (from + width > line.size()) return false;
  if (from + width < line.size() && line[from + width] != ' ') return false;
  bool blank = false;
  for (std::size_t i = from; i < from + width; ++i) blank |= line[i] == ' ';
  return !blank;
}

// The words of all blocks are kept in one list; a block views its own.
struct gsi_block {
  std::size_t first = 0, count = 0;
  std::size_t line = 0;
  std::span<const gsi_word> words{};
};

// The words of a line; otherwise why the line is none.
std::optional<std::string> split_words(std::string_view line, std::size_t number,
                                       std::vector<gsi_block>& blocks,
                                       std::vector<gsi_word>& words) {
  std::size_t at = 0, width = 8;
  for (int n = 1;; ++n) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at >= line.size()) return std::nullopt;
    if (line[at] == '*') {
      width = 16;
      ++at;
    }
    const std::string_view text = line.substr(at);
    auto quoted = [&](std::size_t length) {
      return "its word " + std::to_string(n) + " (\"" +
             std::string(text.substr(0, std::min(length, std::size_t(40)))) + "\")";
    };
    if (!is_word_head(text))
      return quoted(text.find(' ')) +
             " is not a word index, four information characters, a sign and data";
    std::size_t end = at + 7 + width;
    std::string_view data = line.substr(at + 7, width);
    if (!has_its_width(line, at + 7, width)) {
      end = data_end(line, at + 7, width);
      data = line.substr(at + 7, end - at - 7);
      while (!data.empty() && data.back() == ' ') data.remove_suffix(1);
      if (data.size() > 16)
        return quoted(end - at) + " has " + std::to_string(data.size()) + " data characters, " +
               std::to_string(width) + " expected";
      if (data.find(' ') != std::string_view::npos)
        return quoted(end - at) + " has a blank within its data";
    }
    gsi_word w;
    w.index = (text[0] - '0') * 10 + (text[1] - '0');
    w.unit = text[5];
    w.negative = text[6] == '-';
    w.data = data;
    w.block_start =
        (w.index == 11 || w.index == 41) && text.substr(2, 4).find('.') == std::string_view::npos;
    if (n == 1 || w.block_start) blocks.push_back({words.size(), 0, number, {}});
    words.push_back(w);
    ++blocks.back().count;
    at = end;
  }
}

// Data digits as a value with the unit's decimals; nothing when the data is
// no number (dashes: no value).
// Inlined, as the small ones below: an optional<double> returned from a
// call is built in memory and read back whole, a stall of the processor's
// store forwarding on every number of the file.
[[gnu::always_inline]] inline std::optional<double> digits_value(const gsi_word& w, int decimals) {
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

[[gnu::always_inline]] inline std::optional<double> length_of(const gsi_word& w) {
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

// An info word holding a length: "00001500" in millimetres, "1.500" as written.
[[gnu::always_inline]] inline std::optional<double> info_length(const gsi_word& w) {
  if (w.data.find('.') == std::string_view::npos) return digits_value(w, 3);
  const auto v = read_number(w.data);
  if (!v) return std::nullopt;
  return w.negative ? -*v : *v;
}

[[gnu::always_inline]] inline std::optional<double> angle_of(const gsi_word& w) {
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
  if (w.data.empty()) return w.data;
  std::size_t first = w.data.find_first_not_of('0');
  return first == std::string_view::npos ? w.data.substr(w.data.size() - 1) : w.data.substr(first);
}

// An info word that holds something: all zeros is empty.
std::string_view info_of(const gsi_word& w) {
  const std::string_view t = text_of(w);
  return t == "0" ? std::string_view{} : t;
}

// Words joined by blanks: the one word itself, a view of the file, or the
// words joined in a text of their own.
struct joined_words {
  std::string_view one{};  // the first word, when it is all
  std::string many{};      // the words, when there are more
  bool empty() const { return one.empty() && many.empty(); }
  void add(std::string_view word) {
    if (word.empty()) return;
    if (empty()) {
      one = word;
      return;
    }
    if (many.empty()) many = one;
    many.append(" ").append(word);
  }
  void add(const joined_words& words) {
    if (words.many.empty()) return add(words.one);
    if (many.empty()) many = one;
    if (!many.empty()) many += ' ';
    many += words.many;
  }
  // A view that lives as long as the book: the file's, or one it keeps.
  std::string_view kept_by(points::field_book& book) {
    return many.empty() ? one : points::keep_text(book, std::move(many));
  }
};

// Where a file puts the code blocks of its points.
enum class code_place { unknown, before, after };

// A shot kept until the block after it says where it was taken from: at
// most the last few, as a free station is computed from a few shots.
constexpr std::size_t shots_held = 32;
struct held_shot {
  points::polar_shot shot;  // its description viewing the file or a text the book keeps
  float instrument_height = 0;
};

struct gsi_state {
  float instrument_height = 0, target_height = 0;
  std::deque<held_shot> held;
  bool placed = false;               // a station block set up the station under way
  bool records_coordinates = false;  // its instrument writes 81-83 beside its shots
  bool azimuths = false;             // the setup's station was given: the instrument is oriented
  bool any_point = false;
  code_place codes = code_place::unknown;
  joined_words pending_code;  // codes before their measurement
  linear_unit unit = linear_unit::unknown;
  points::field_book book;
  read_report report;
};

// The values of one block by word index, the first of each.
struct block_values {
  std::optional<std::string_view> id;
  std::bitset<100> present;
  double values[100];  // set where present
  joined_words remarks;

  std::optional<double> operator[](int i) const {
    return present[std::size_t(i)] ? std::optional<double>(values[i]) : std::nullopt;
  }
  void set(int i, std::optional<double> v) {
    if (!v) return;
    present.set(std::size_t(i));
    values[i] = *v;
  }
};

const gsi_word* word_of(const gsi_block& b, int index) {
  for (const gsi_word& w : b.words)
    if (w.index == index) return &w;
  return nullptr;
}

// The shots held, reduced from the setup under way.
void reduce_held(gsi_state& s) {
  for (held_shot& h : s.held) {
    points::set_instrument_height(s.book, h.instrument_height);
    points::add_shot(s.book, h.shot);
  }
  s.held.clear();
  points::set_instrument_height(s.book, s.instrument_height);
}

void read_code_block(gsi_state& s, const gsi_block& b) {
  const std::string_view code = text_of(b.words.front());
  if (code == "2" || code == "21") {
    reduce_held(s);
    const gsi_word* station = word_of(b, 42);
    if (const gsi_word* hi = word_of(b, 43)) {
      if (auto v = info_length(*hi)) s.instrument_height = single(*v);
    }
    if (const gsi_word* ht = word_of(b, 44)) {
      if (auto v = info_length(*ht)) s.target_height = single(*v);
    }
    s.azimuths = false;
    s.placed = s.records_coordinates = false;
    points::set_up(s.book, {station ? text_of(*station) : std::string_view{},
                            std::nullopt,
                            s.instrument_height,
                            {},
                            b.line});
    return;
  }
  if (code == "3") {
    if (const gsi_word* ht = word_of(b, 42)) {
      if (auto v = info_length(*ht)) s.target_height = single(*v);
    }
    return;
  }
  joined_words text;
  text.add(code == "0" ? std::string_view{} : code);
  for (const gsi_word& w : b.words)
    if (w.index >= 42 && w.index <= 49) text.add(info_of(w));
  if (s.codes == code_place::unknown)
    s.codes = s.any_point ? code_place::after : code_place::before;
  if (s.codes == code_place::before) {
    s.pending_code.add(text);
  } else if (!s.held.empty()) {
    joined_words d;
    d.add(s.held.back().shot.description);
    d.add(text);
    s.held.back().shot.description = d.kept_by(s.book);
  } else {
    points::describe_last(s.book, text.kept_by(s.book));
  }
}

void read_block(gsi_state& s, const gsi_block& b) {
  if (b.words.front().index == 41) return read_code_block(s, b);
  block_values v;
  for (const gsi_word& w : b.words) {
    const int i = w.index;
    if (i == 11 && !v.id)
      v.id = text_of(w);
    else if (i >= 71 && i <= 79)
      v.remarks.add(text_of(w));
    if (v.present[std::size_t(i)]) continue;
    if (i == 21 || i == 22 || i == 25)
      v.set(i, angle_of(w));
    else if ((i >= 31 && i <= 33) || (i >= 81 && i <= 88)) {
      v.set(i, length_of(w));
      if (v.present[std::size_t(i)] && s.unit == linear_unit::unknown) s.unit = unit_of(w);
    }
  }
  auto value = [&](int i) { return v[i]; };
  if (auto h = value(88)) s.instrument_height = single(*h);
  if (auto h = value(87)) s.target_height = single(*h);
  const std::string_view id = v.id.value_or("");
  if (value(84) || value(85) || value(86)) {
    const points::field_place at{value(85).value_or(0), value(84).value_or(0),
                                 value(86) ? single(*value(86)) : points::null_elevation};
    const std::optional<double> correction = value(25);
    if (!correction) reduce_held(s);
    s.azimuths = s.placed = true;
    s.records_coordinates = false;
    points::set_up(s.book, {id, at, s.instrument_height, v.remarks.kept_by(s.book), b.line});
    if (correction) {
      for (held_shot& h : s.held) {
        h.shot.horizontal += *correction;
        h.shot.horizontal_is = points::horizontal_zero::azimuth;
        h.instrument_height = s.instrument_height;
      }
    }
    reduce_held(s);
    return;
  }
  joined_words& description = v.remarks;
  const bool gives_point = value(81) || value(82) || value(21);
  if (gives_point && s.codes == code_place::before) {
    description.add(s.pending_code);
    s.pending_code = {};
  }
  if (gives_point) s.any_point = true;
  if (value(81) || value(82)) {
    reduce_held(s);
    if (value(21)) s.records_coordinates = true;
    points::add_coordinates(s.book, id,
                            {value(82).value_or(0), value(81).value_or(0),
                             value(83) ? single(*value(83)) : points::null_elevation},
                            description.kept_by(s.book), b.line);
    return;
  }
  const auto hz = value(21);
  if (!hz) {
    if (!value(87) && !value(88)) s.report.skip(b.line, "a block without a measurement");
    return;
  }
  points::polar_shot shot;
  shot.target = id;
  shot.horizontal = *hz;
  shot.horizontal_is =
      s.azimuths ? points::horizontal_zero::azimuth : points::horizontal_zero::circle;
  const auto slope = value(31), zenith = value(22), horizontal = value(32), height = value(33);
  if (slope && zenith) {
    shot.slope_distance = *slope;
    shot.vertical = *zenith;
  } else if (horizontal && (height || zenith)) {
    const double vertical =
        height ? *height : *horizontal / std::tan(*zenith * reduction_pi() / 180);
    shot.slope_distance = std::hypot(*horizontal, vertical);
    shot.vertical = std::atan2(*horizontal, vertical) * 180 / reduction_pi();
  }
  if (!(shot.slope_distance != 0) || !std::isfinite(shot.slope_distance))
    return s.report.skip(b.line, "a sighting without a distance");
  shot.target_height = s.target_height;
  shot.line = b.line;
  shot.description = description.kept_by(s.book);
  if (s.placed && !s.records_coordinates) {
    reduce_held(s);
    points::add_shot(s.book, shot);
    return;
  }
  s.held.push_back({shot, s.instrument_height});
  if (s.held.size() > shots_held) {  // too many for the observations of a free station
    points::set_instrument_height(s.book, s.held.front().instrument_height);
    points::add_shot(s.book, s.held.front().shot);
    points::set_instrument_height(s.book, s.instrument_height);
    s.held.pop_front();
  }
}

read_result read_gsi_to(std::string_view bytes, const read_options& options, point_stream* to) {
  gsi_state s;
  s.book.repeats = options.duplicates;
  points::expect_points(s.book, bytes.size() / 100);  // a block of GSI-8 takes about 100 bytes
  std::vector<gsi_block> blocks;                      // of one line, and their words
  std::vector<gsi_word> words;
  std::size_t refused = 0;
  std::string why;
  const bool read = for_each_line(bytes, [&](const text_line& line) {
    if (is_blank(line.text)) return true;
    blocks.clear();
    words.clear();
    if (auto bad = split_words(line.text, line.number, blocks, words)) {
      refused = line.number;
      why = std::move(*bad);
      return false;
    }
    for (gsi_block& b : blocks) {
      b.words = std::span(words).subspan(b.first, b.count);
      read_block(s, b);
    }
    return true;
  });
  if (!read) return refusal(kind, refused, "is no GSI block: " + why);
  reduce_held(s);
  return book_read(s.book, std::move(s.report), s.unit, to);
}

}  // namespace

read_result read_gsi(std::string_view bytes, const read_options& options) {
  return read_gsi_to(bytes, options, nullptr);
}

std::optional<core::failure> stream_gsi(byte_source& source, const read_options& options,
                                        point_stream& out) {
  // Whole: the field book views its ids and codes in these bytes.
  const whole_bytes held(source);
  return read_gsi_to(held.view(), options, &out).failure;
}

// The first line begins with a word 11 or 41.
bool is_gsi(std::string_view first_bytes) {
  for (const text_line& line : lines_of(first_bytes)) {
    if (is_blank(line.text)) continue;
    const std::string_view text = line.text.substr(line.text.starts_with('*') ? 1 : 0);
    return is_word_head(text) && (text.starts_with("11") || text.starts_with("41")) &&
           text.substr(2, 4).find('.') == std::string_view::npos;
  }
  return false;
}

}  // namespace quorvel::formats
