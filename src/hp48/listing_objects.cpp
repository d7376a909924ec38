#include "hp48/listing_objects.hpp"

#include "textio/errors.hpp"
#include "textio/files.hpp"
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

void cut_listing_objects(program_state& state, int source_number, std::string& cut_text,
                         std::string last_line) {
  // The first object's text begins with one blank, every later one with two.
  std::string object;
  for (;;) {
    try {
      last_line = textio::read_line(state, source_number);
    } catch (const textio::basic_error&) {
      break;
    }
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
  }
  cut_text.append(last_line).append(crlf);
}

std::vector<listed_point> read_listed_points(program_state& state, int file_number,
                                             numbering& numbers) {
  std::vector<listed_point> points;
  try {
    textio::read_line(state, file_number);
    textio::read_line(state, file_number);
    while (!textio::at_end_of_file(state, file_number)) {
      std::string name = textio::read_text_field(state, file_number);
      if (name == "END") break;
      std::string list = textio::read_line(state, file_number);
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
    }
  } catch (const textio::basic_error&) {
    // A failed read or number ends the points; those made so far stay.
  }
  return points;
}

}  // namespace quorvel::hp48
