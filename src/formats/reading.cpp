#include "formats/reading.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::formats {

namespace {

constexpr double largest_value = 1e15;

// The value "#########.####" shows, read back: 5000.12345 -> 5000.1235,
// halves rounded up as the PTS picture rounds them. Values of nine integer
// digits and more overflow the picture and stay as they are.
double round_to_picture(double value) {
  if (!(std::fabs(value) < 1e9)) return value;
  // Away from a tie the nearest whole number of ten-thousandths is the
  // picture's; its digits divided by 10^4 read back as the text would.
  const double scaled = value * 1e4;
  const double whole = std::round(scaled);
  if (whole != 0 && std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) > 1e-6)
    return whole / 1e4;
  return textio::parse_number(textio::format_fixed(value, textio::pts_picture));
}

float round_to_picture(float value) {
  if (!(std::fabs(value) < 1e9f)) return value;
  const double scaled = double(value) * 1e4;
  const double whole = std::round(scaled);
  if (whole != 0 && std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) > 1e-6)
    return textio::to_single(whole / 1e4);
  return textio::to_single(textio::parse_number(textio::format_fixed(value, textio::pts_picture)));
}

float single_of(double value) {
  if (!(std::fabs(value) < largest_value)) return points::null_elevation;
  return textio::to_single(value);
}

// "0000101" -> "101"; nothing for an id that is not all digits.
std::optional<std::string_view> numeric_id(std::string_view id) {
  if (id.empty()) return std::nullopt;
  for (char c : id)
    if (c < '0' || c > '9') return std::nullopt;
  const std::size_t first = id.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view("0") : id.substr(first);
}

}  // namespace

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

std::string_view trimmed(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
  while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
  return text.substr(first, last - first);
}

bool is_blank(std::string_view text) { return trimmed(text).empty(); }

std::optional<double> read_number(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text.size() > 64) return std::nullopt;
  char buffer[64];
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E' ||
                         c == 'e' || c == 'D' || c == 'd';
    if (!allowed) return std::nullopt;
    buffer[i] = c == 'D' || c == 'd' ? 'E' : c;
  }
  double value = 0;
  const char* end = buffer + text.size();
  auto [stop, error] = std::from_chars(buffer, end, value);
  if (error != std::errc() || stop != end || !(std::fabs(value) < largest_value))
    return std::nullopt;
  return value;
}

std::optional<double> dms_degrees(std::string_view text) {
  text = trimmed(text);
  const bool negative = !text.empty() && text[0] == '-';
  if (negative || (!text.empty() && text[0] == '+')) text.remove_prefix(1);
  const std::size_t point = std::min(text.find('.'), text.size());
  if (text.empty() || point > 15 || text.size() > 32) return std::nullopt;
  double degrees = 0;
  for (std::size_t i = 0; i < point; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    degrees = degrees * 10 + (text[i] - '0');
  }
  // MM, SS, then the fraction of a second; digits missing at the end are zeros.
  double minutes = 0, seconds = 0, fraction = 0, scale = 1;
  for (std::size_t i = point + 1, k = 0; i < text.size(); ++i, ++k) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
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
  if (minutes >= 60 || seconds >= 60) return std::nullopt;
  const double value = degrees + minutes / 60 + (seconds + fraction / scale) / 3600;
  return negative ? -value : value;
}

double reduction_pi() { return 4 * std::atan(1.0); }

void point_list::add(std::string_view id, double northing, double easting, double elevation,
                     std::string_view description) {
  point p;
  p.id = id;
  p.northing = round_to_picture(northing);
  p.easting = round_to_picture(easting);
  p.elevation = round_to_picture(single_of(elevation));
  p.description = description;
  points.push_back(std::move(p));
}

bool has_elevation(const point& p) { return p.elevation != points::null_elevation; }

bool id_is_named(const point& p) { return !numeric_id(p.id).has_value(); }

void number_points(std::vector<point>& points) {
  std::uint64_t largest = 0;
  for (const point& p : points) {
    // Numbers of more than 18 digits are beyond counting; they are kept as written.
    if (auto digits = numeric_id(p.id); digits && digits->size() <= 18) {
      std::uint64_t value = 0;
      std::from_chars(digits->data(), digits->data() + digits->size(), value);
      if (value > largest) largest = value;
    }
  }
  std::unordered_map<std::string_view, std::string> given;
  std::uint64_t next = largest + 1;
  for (point& p : points) {
    if (auto digits = numeric_id(p.id)) {
      p.number = *digits;
      continue;
    }
    // An empty id is no name: each such point has a number of its own.
    if (!p.id.empty()) {
      auto [at, added] = given.try_emplace(p.id);
      if (added) at->second = std::to_string(next++);
      p.number = at->second;
    } else {
      p.number = std::to_string(next++);
    }
  }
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
  report.setups = book.setups;
  report.unplaced.insert(report.unplaced.end(), book.unplaced.begin(), book.unplaced.end());
  report.repeats = book.repeated;
}

read_result refusal(std::string_view human_name, std::size_t line, std::string_view why) {
  read_result result;
  std::string message = "is not a ";
  message.append(human_name).append(" file: line ").append(std::to_string(line)).append(" ");
  message.append(why);
  result.error = read_error{line, std::move(message)};
  return result;
}

}  // namespace quorvel::formats
