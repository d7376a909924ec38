#include "hp48/listing_objects.hpp"

#include "core/record_converter.hpp"
#include "textio/errors.hpp"
#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"
#include "textio/read_fields.hpp"

namespace quorvel::hp48 {

namespace {

constexpr std::string_view crlf = "\r\n";

// The characters from position first (counted from 0), at most count.
std::string_view middle(std::string_view text, std::size_t first, std::size_t count) {
  return first < text.size() ? text.substr(first, count) : std::string_view{};
}

template <typename Number>
std::string without_leading_blank(Number value) {
  std::string text = textio::format_number(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// ",northing,easting,elevation", each read as a double and written back.
std::string coordinate_texts(const list_items& items) {
  std::string text;
  for (const std::string* item : {&items.northing, &items.easting, &items.elevation}) {
    text += ',';
    text += without_leading_blank(textio::parse_number(*item));
  }
  return text;
}

listed_point make_point(float number, std::string_view coordinates, std::string_view description) {
  listed_point p;
  // The line is written with the number's leading blank and read back in
  // single precision before it is sorted and written again.
  p.number = textio::to_single(textio::parse_number(textio::format_number(number)));
  p.line = without_leading_blank(p.number);
  p.line.append(coordinates).append(",").append(description);
  return p;
}

}  // namespace

float number_of_name(std::string_view name) {
  std::string_view after = middle(name, 1, std::string_view::npos);
  std::size_t digits = 0;
  while (digits < after.size() && after[digits] >= '0' && after[digits] <= '9') ++digits;
  return textio::to_single(textio::parse_number(after.substr(0, digits > 4 ? digits : 4)));
}

std::optional<list_items> cut_list(std::string_view list) {
  std::string_view rest = middle(list, 2, 80);
  std::string_view item[4];
  for (std::string_view& it : item) {
    auto blank = rest.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    it = rest.substr(0, blank);
    rest.remove_prefix(blank + 1);
  }
  return list_items{std::string(item[0]), std::string(item[1]), std::string(item[2]),
                    std::string(item[3])};
}

void cut_listing_objects(textio::input_text& source, std::string& cut_text, std::string last_line,
                         core::job_listener& listener) {
  // The first object's text begins with one blank, every later one with two.
  std::string object;
  long objects = 0;
  while (!source.at_end()) {
    last_line = source.read_line();
    if (last_line == "END") break;
    object += ' ';
    object += last_line;
    if (object.back() != '}') continue;
    auto brace = object.find('{');
    if (brace == std::string::npos) break;
    // The name drops the blank before "{"; brace is at least 1, as the
    // text begins with a blank.
    cut_text.append(std::string_view(object).substr(0, brace > 0 ? brace - 1 : 0)).append(crlf);
    cut_text.append(middle(object, brace, 80)).append(crlf);
    object.assign(1, ' ');
    core::count_record(objects, source, listener);
  }
  cut_text.append(last_line).append(crlf);
}

std::vector<listed_point> read_listed_points(textio::input_text& cut, numbering& numbers,
                                             core::job_listener& listener) {
  std::vector<listed_point> points;
  long objects = 0;
  try {
    cut.read_line();
    cut.read_line();
    while (!cut.at_end()) {
      std::string name = textio::read_text_field(cut);
      if (name == "END") break;
      std::string list = cut.read_line();
      float number = 0;
      if (!numbers.renumber) number = number_of_name(name);
      auto items = cut_list(list);
      if (!items) break;
      std::string coordinates = coordinate_texts(*items);
      if (numbers.renumber) {
        numbers.counter += 1.0f;
        number = numbers.counter;
      }
      if (!name.empty() && name.front() == 'P')
        points.push_back(make_point(number, coordinates, items->description));
      core::count_record(objects, cut, listener);
    }
  } catch (const textio::file_failure&) {
    // A failed read ends the points; those made so far stay.
  } catch (const textio::basic_error&) {
    // So does a number that cannot be read.
  }
  return points;
}

}  // namespace quorvel::hp48
