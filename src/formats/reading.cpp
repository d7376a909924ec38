/*
 * Turns the text of point files into numbers and points for the format readers to share.
 * read_decimal gives a value with the count of decimals written, and the other text readers tell a
 * bad field by their return value. Computed values pass through set_computed, which rounds them to
 * four decimals. Numbering takes two passes over the ids, counting and then giving, so that names
 * get numbers above those counted. Field books come in through book_read or give_book_points, and
 * read_through runs a streaming reader over bytes in memory and collects its points.
 */
#include "formats/reading.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::formats {

namespace {

// An exclusive bound on magnitudes: read_decimal refuses a number from here on, and single_of
// makes such an elevation the null one.
constexpr double largest_value = 1e15;

// The value "#########.####" shows, read back: 5000.12345 -> 5000.1235,
// halves rounded up as the PTS picture rounds them. Values of nine integer
// digits and more overflow the picture and stay as they are.
double round_to_picture(double value) {
  // The negated comparison also catches NaN, which is returned unchanged.
  if (!(std::fabs(value) < 1e9)) return value;
  // Away from a tie the nearest whole number of ten-thousandths is the
  // picture's; its digits divided by 10^4 read back as the text would.
  const double scaled = value * 1e4;
  const double whole = std::round(scaled);
  // The product is itself rounded, so a fraction within 1e-6 of one half is left to the text:
  // 5000.12345 gives 50001234.5 and goes to format_fixed. A whole of zero goes there too, with
  // whatever sign it has.
  if (whole != 0 && std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) > 1e-6)
    return whole / 1e4;
  return textio::parse_number(textio::format_fixed(value, textio::pts_picture));
}

float round_to_picture(float value) {
  if (!(std::fabs(value) < 1e9f)) return value;
  // Exact in double, since the 24 bits of a single times 10^4 stay within 53 bits; the tie test
  // sees the single's true fraction.
  const double scaled = double(value) * 1e4;
  const double whole = std::round(scaled);
  if (whole != 0 && std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) > 1e-6)
    return textio::to_single(whole / 1e4);
  return textio::to_single(textio::parse_number(textio::format_fixed(value, textio::pts_picture)));
}

// Infinity, NaN and values too large become the null elevation instead of being narrowed.
float single_of(double value) {
  if (!(std::fabs(value) < largest_value)) return points::null_elevation;
  return textio::to_single(value);
}

// The text of a number with a "." for its decimal point and an "E" for its
// exponent, in the room; nothing when it holds another character.
std::optional<std::string_view> plain_number(std::string_view text, char decimal_point,
                                             char (&room)[64]) {
  text = trimmed(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  // The limit is the size of room. The view returned points into room, so the caller's array must
  // outlive it.
  if (text.empty() || text.size() > 64) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' || c == decimal_point) {
      room[i] = '.';
      continue;
    }
    // Only the characters are checked, not their order: "1-2" passes here, and the caller's
    // from_chars stops short of its end.
    const bool allowed = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'E' || c == 'e' ||
                         c == 'D' || c == 'd';
    if (!allowed) return std::nullopt;
    room[i] = c == 'D' || c == 'd' ? 'E' : c;
  }
  return std::string_view(room, text.size());
}

}  // namespace

// Records skipped for the same reason share one entry. Ten of them give a count of 10 and the
// first eight line numbers, so a long bad file does not swell the report.
void read_report::skip(std::size_t line, std::string_view what) {
  constexpr std::size_t lines_kept = 8;
  for (skipped_records& s : skipped)
    if (s.what == what) {
      ++s.count;
      if (s.lines.size() < lines_kept) s.lines.push_back(line);
      return;
    }
  skipped.push_back({std::string(what), 1, {line}});
}

std::size_t read_report::skipped_count() const {
  std::size_t n = 0;
  for (const skipped_records& s : skipped) n += s.count;
  return n;
}

std::vector<text_line> lines_of(std::string_view bytes) {
  std::vector<text_line> lines;
  for_each_line(bytes, [&](const text_line& line) {
    lines.push_back(line);
    return true;
  });
  return lines;
}

// Takes off blanks and tabs only; a CR or another control character stays. The result is a view
// into the caller's text and owns nothing.
std::string_view trimmed(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
  while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
  return text.substr(first, last - first);
}

bool is_blank(std::string_view text) { return trimmed(text).empty(); }

// Leaves value as it was when the text is no number.
bool number_in(std::string_view text, double& value) {
  const std::optional<decimal_number> n = read_decimal(text);
  if (n) value = n->value;
  return n.has_value();
}

namespace {

// The plain form, [-]digits[.digits] of 15 digits at most, read at once: its
// units of the last decimal are a whole number below 2^53, and their
// quotient by the power of ten, correctly rounded, is the nearest double of
// the text, as from_chars gives it.
std::optional<decimal_number> read_plain_decimal(std::string_view text, char decimal_point) {
  static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text.data();
  const char* end = p + text.size();
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  std::uint64_t units = 0;
  const char* digits = p;
  while (p < end && static_cast<unsigned char>(*p - '0') < 10)
    units = units * 10 + unsigned(*p++ - '0');
  const std::size_t whole = static_cast<std::size_t>(p - digits);
  std::size_t fraction = 0;
  if (p < end && (*p == '.' || *p == decimal_point)) {
    const char* first = ++p;
    while (p < end && static_cast<unsigned char>(*p - '0') < 10)
      units = units * 10 + unsigned(*p++ - '0');
    fraction = static_cast<std::size_t>(p - first);
  }
  // The length is checked after the loops: units may have wrapped on a longer text, which is
  // refused here and left to the general path. A lone "-" or "." has no digit and is refused as
  // well.
  if (p != end || whole + fraction == 0 || whole + fraction > 15) return std::nullopt;
  decimal_number n;
  // "12.50" gives units 1250 and fraction 2, so 12.5 with two decimals. Both operands are exact,
  // so the division is the only rounding; multiplying by an inexact 0.01 would add another.
  n.value = double(units) / powers[fraction];
  // Applied to the finished double, so that "-0.0" keeps its sign.
  if (negative) n.value = -n.value;
  n.decimals = static_cast<std::int8_t>(fraction);
  return n;
}

}  // namespace

std::optional<decimal_number> read_decimal(std::string_view text, char decimal_point) {
  text = trimmed(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text.size() > 64) return std::nullopt;
  if (auto plain = read_plain_decimal(text, decimal_point)) return plain;
  // The characters checked and copied in from_chars's form, the decimal
  // point and the exponent found.
  char room[64];
  // The text's size stands for "not found". With no exponent the decimals then run to the end of
  // the text, and with no point they come to zero.
  std::size_t point = text.size(), exponent = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      room[i] = c;
    } else if (c == '.' || c == decimal_point) {
      room[i] = '.';
      point = std::min(point, i);
    } else if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      room[i] = 'E';
      exponent = std::min(exponent, i);
    } else if (c == '-' || c == '+') {
      room[i] = c;
    } else {
      return std::nullopt;
    }
  }
  decimal_number n;
  long decimals = point < exponent ? long(exponent - point - 1) : 0;
  const char* end = room + text.size();
  auto [stop, error] = std::from_chars(room, end, n.value);
  // Signs and points were let through anywhere; "12-5" or "1.2.3" is read only in part and refused
  // here.
  if (error != std::errc() || stop != end) return std::nullopt;
  if (!(std::fabs(n.value) < largest_value)) return std::nullopt;
  // The decimals written, less the exponent: 1.25E1 is 12.5, one decimal.
  if (exponent < text.size()) {
    const char* from = room + exponent + 1;
    // from_chars takes no leading plus sign.
    if (*from == '+') ++from;
    long shift = 0;
    std::from_chars(from, room + text.size(), shift);
    decimals -= shift;
  }
  // 125E-2 has 0 + 2 = 2 decimals; 1E5 would have -5 and gets 0. The upper bound keeps the count
  // within an int8_t.
  n.decimals = static_cast<std::int8_t>(std::clamp(decimals, 0L, 20L));
  return n;
}

// Explains only a number out of range and words such as "nan" or "-INF". Other text gives nothing,
// and the caller falls back on its own wording, as stream_pts does.
std::optional<std::string> why_no_number(std::string_view text) {
  text = trimmed(text);
  const std::string shown(text.substr(0, 24));
  char room[64];
  if (const auto plain = plain_number(text, '.', room)) {
    double value = 0;
    const char* end = plain->data() + plain->size();
    auto [stop, error] = std::from_chars(plain->data(), end, value);
    // On a range error from_chars leaves value at 0, so the error must be tested besides the size.
    if (stop == end && (error == std::errc::result_out_of_range || !(std::fabs(value) < 1e15)))
      return "holds " + shown + ", beyond the range of a coordinate (below 1E15)";
    return std::nullopt;
  }
  // What from_chars and the C library read as numbers that are none.
  std::string word(text.substr(text.starts_with('-') || text.starts_with('+') ? 1 : 0));
  for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (word == "nan" || word == "inf" || word == "infinity" || word.starts_with("nan("))
    return "holds " + shown + ", which is no number";
  return std::nullopt;
}

// Reads an angle written DDD.MMSS with further digits as the fraction of a second, and gives it in
// decimal degrees. The sign is taken off first, so that "-0.30" keeps it and gives -0.5. The angle
// is left as it was on refusal.
bool dms_in(std::string_view text, double& angle) {
  text = trimmed(text);
  const bool negative = !text.empty() && text[0] == '-';
  if (negative || (!text.empty() && text[0] == '+')) text.remove_prefix(1);
  const std::size_t point = std::min(text.find('.'), text.size());
  if (text.empty() || point > 15 || text.size() > 32) return false;
  double degrees = 0;
  for (std::size_t i = 0; i < point; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    degrees = degrees * 10 + (text[i] - '0');
  }
  // MM, SS, then the fraction of a second; digits missing at the end are zeros.
  double minutes = 0, seconds = 0, fraction = 0, scale = 1;
  for (std::size_t i = point + 1, k = 0; i < text.size(); ++i, ++k) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    const int digit = c - '0';
    if (k == 0)
      minutes = digit * 10;
    else if (k == 1)
      minutes += digit;
    else if (k == 2)
      seconds = digit * 10;
    else if (k == 3)
      seconds += digit;
    else {
      fraction = fraction * 10 + digit;
      scale *= 10;
    }
  }
  // 59'59.9" at most: "326.783" is no angle of degrees, minutes and seconds.
  if (minutes >= 60 || seconds >= 60) return false;
  // "12.3045" is 12 degrees, 30 minutes and 45 seconds: 12 + 0.5 + 0.0125 = 12.5125. "12.30455"
  // has fraction 5 and scale 10, hence 45.5 seconds.
  const double value = degrees + minutes / 60 + (seconds + fraction / scale) / 3600;
  angle = negative ? -value : value;
  return true;
}

double reduction_pi() { return 4 * std::atan(1.0); }

double computed_coordinate(double value) { return round_to_picture(value); }

double computed_elevation(double value) {
  // The mark must pass untouched by narrowing and rounding, because has_elevation compares with it
  // for equality.
  if (value == no_elevation) return no_elevation;
  return double(round_to_picture(single_of(value)));
}

// Does not set the point's number; number_points and book_read do that afterwards.
void set_computed(point& p, std::string_view id, double northing, double easting, double elevation,
                  std::string_view description) {
  p.id.assign(id);
  p.northing = computed_coordinate(northing);
  p.easting = computed_coordinate(easting);
  p.elevation = computed_elevation(elevation);
  p.decimals = {};
  p.description.assign(description);
}

void point_list::add(std::string_view id, double northing, double easting, double elevation,
                     std::string_view description) {
  set_computed(points.emplace_back(), id, northing, easting, elevation, description);
}

bool has_elevation(const point& p) { return p.elevation != no_elevation; }

// Gives an id of digits in one form, so that equal numbers are equal texts: "-007" is "-7", "+12"
// is "12", and "000" or "-0" is "0". An empty id, a lone sign or "A1" has no number.
std::optional<std::string> number_of_id(std::string_view id) {
  const bool negative = !id.empty() && id[0] == '-';
  if (!id.empty() && (id[0] == '-' || id[0] == '+')) id.remove_prefix(1);
  if (id.empty()) return std::nullopt;
  for (char c : id)
    if (c < '0' || c > '9') return std::nullopt;
  const std::size_t first = id.find_first_not_of('0');
  if (first == std::string_view::npos) return std::string("0");
  return (negative ? "-" : "") + std::string(id.substr(first));
}

// True exactly where number_of_id gives nothing, the empty id included; the two must keep the same
// rule.
bool id_is_named(const point& p) {
  std::string_view id = p.id;
  if (!id.empty() && (id[0] == '-' || id[0] == '+')) id.remove_prefix(1);
  if (id.empty()) return true;
  for (char c : id)
    if (c < '0' || c > '9') return true;
  return false;
}

// Negative numbers need no counting, as the numbers given out start at 1 or more and cannot meet
// them. Eighteen digits fit in 64 bits with room for the numbers that follow.
void id_numbering::count_digits(std::string_view digits) {
  // Numbers of more than 18 digits are beyond counting; they are kept as written.
  if (digits.empty() || digits.front() == '-' || digits.size() > 18) return;
  std::uint64_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  largest_ = std::max(largest_, value);
}

// Every id must be counted before the first call, because the start above the largest is fixed at
// the first id without a number of its own. The ids 5, A, empty, A, 12 become 5, 13, 14, 13, 12: a
// name keeps its number, while each empty id takes a new one.
std::string id_numbering::number_of(std::string_view id) {
  if (auto digits = number_of_id(id)) return std::move(*digits);
  if (next_ == 0) next_ = largest_ + 1;
  if (id.empty()) return std::to_string(next_++);
  auto found = given_.find(id);
  if (found == given_.end()) found = given_.emplace(std::string(id), std::to_string(next_++)).first;
  return found->second;
}

void number_points(std::vector<point>& points) {
  id_numbering numbering;
  for (const point& p : points) numbering.count(p.id);
  for (point& p : points) p.number = numbering.number_of(p.id);
}

read_result points_read(point_list&& list, linear_unit unit) {
  read_result result;
  result.points = std::move(list.points);
  number_points(result.points);
  result.unit = unit;
  return result;
}

read_result points_read(point_list&& list, linear_unit unit, read_report&& report) {
  read_result result = points_read(std::move(list), unit);
  result.report = std::move(report);
  return result;
}

void add_book_points(point_list& list, read_report& report, const points::field_book& book) {
  list.points.reserve(list.points.size() + book.entries.size());
  points::for_each_book_point(book, [&](const points::book_point& p) {
    list.add(p.id, p.northing, p.easting, double(p.elevation), p.description);
  });
  // Setups and repeats replace what the report held, while the unplaced are added to it.
  report.setups = book.setups;
  report.unplaced.insert(report.unplaced.end(), book.unplaced.begin(), book.unplaced.end());
  report.repeats = book.repeated;
}

// Without a stream the points come back in the result. With one, the points, unit and report go to
// the stream and the result returned is empty.
read_result book_read(const points::field_book& book, read_report&& report, linear_unit unit,
                      point_stream* to) {
  if (!to) {
    point_list list;
    add_book_points(list, report, book);
    return points_read(std::move(list), unit, std::move(report));
  }
  point_stream& out = *to;
  out.facts.unit = unit;
  out.report = std::move(report);
  out.report.setups = book.setups;
  out.report.unplaced.insert(out.report.unplaced.end(), book.unplaced.begin(), book.unplaced.end());
  out.report.repeats = book.repeated;
  // Numbered as number_points numbers them, each in the stream's own block.
  id_numbering numbering;
  // The book is walked twice, since a number late in it may be larger than those before and the
  // first name must start above it.
  points::for_each_book_point(book, [&](const points::book_point& b) { numbering.count(b.id); });
  points::for_each_book_point(book, [&](const points::book_point& b) {
    point& p = out.next();
    set_computed(p, b.id, b.northing, b.easting, double(b.elevation), b.description);
    p.number = numbering.number_of(b.id);
  });
  return {};
}

// Gives the book's points with the decimals their source wrote, by walking the book and the
// written records side by side. Both must be in rising order of line, as k never moves back. A
// point that no record matches is added with its bare values.
void give_book_points(point_stream& out, const points::field_book& book,
                      const std::vector<written_place>& written) {
  std::size_t k = 0;
  points::for_each_book_point(book, [&](const points::book_point& b) {
    while (k < written.size() && written[k].line < b.line) ++k;
    // Several records may share a line: the one of the book point's values.
    const written_place* w = nullptr;
    // Northing and easting must be equal to the bit of their values' comparison, without a
    // tolerance; the elevation is not compared but taken from the record found. The search looks
    // at no more than 64 records.
    for (std::size_t j = k; j < written.size() && j < k + 64 && written[j].line == b.line; ++j)
      if (written[j].northing.value == b.northing && written[j].easting.value == b.easting) {
        w = &written[j];
        // The record is used up: a second point on the same line with equal values is matched from
        // the next record on.
        k = j + 1;
        break;
      }
    if (!w) {
      out.add(b.id, b.northing, b.easting, double(b.elevation), b.description);
      return;
    }
    point& p = out.next();
    p.id.assign(b.id);
    set_place(p, w->northing, w->easting, w->elevation);
    p.description.assign(b.description);
  });
  out.report.setups = book.setups;
  out.report.unplaced.insert(out.report.unplaced.end(), book.unplaced.begin(), book.unplaced.end());
  out.report.repeats = book.repeated;
}

core::failure refused_at(std::string_view human_name, std::size_t line, std::string_view why) {
  return core::file_failed({"", textio::file_step::read, textio::file_cause::not_of_kind,
                            std::string(human_name), static_cast<long>(line), std::string(why)});
}

read_result refusal(std::string_view human_name, std::size_t line, std::string_view why) {
  read_result result;
  result.failure = refused_at(human_name, line, why);
  return result;
}

// Lets a reader written for streams serve a caller that has all the bytes and wants all the
// points, as read_pts does. The kind made here carries only the read function.
read_result read_through(read_function* reader, std::string_view bytes,
                         const read_options& options) {
  read_result result;
  memory_source source(bytes);
  point_collector all;
  core::job_listener quiet;
  format_kind kind;
  kind.read = reader;
  const stream_outcome r = convert_points(kind, source, options, all, quiet);
  result.failure = r.failure;
  result.unit = r.unit;
  result.report = r.report;
  // After a failure the points collected before it are dropped, while the unit and the report are
  // still handed back.
  if (!r.failure) result.points = std::move(all.points);
  return result;
}

}  // namespace quorvel::formats
