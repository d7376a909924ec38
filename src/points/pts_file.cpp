#include "points/pts_file.hpp"

#include "core/record_converter.hpp"
#include "textio/errors.hpp"
#include "textio/number_parse.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_files.hpp"

namespace quorvel::points {

namespace {

void read_field(textio::input_text& in, std::int16_t& value) {
  value = textio::read_integer_field(in);
}
void read_field(textio::input_text& in, float& value) { value = textio::read_single_field(in); }
void read_field(textio::input_text& in, double& value) { value = textio::read_double_field(in); }
void read_field(textio::input_text& in, std::string& value) { value = textio::read_text_field(in); }

// The point number's field, whose value beyond its range is said as the
// point number it is: "point number 40000 at line 3 is more than 32767".
// (Only whole numbers have such a range.)
// "nan", "-Inf", "infinity", "NaN(1)": what a C library would read as NaN or
// an infinity, in any case.
bool spells_nan_or_infinity(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  std::string word(text);
  for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (word == "inf" || word == "infinity" || word == "nan") return true;
  return word.starts_with("nan(") && word.ends_with(")");
}

// Whether the text is more than digits, a point and signs, or long enough
// to be a number too large: only such a text may spell NaN or an infinity,
// or be too large for a double (with an exponent, a radix mark or some 300
// digits). One look at each character: most fields are plain numbers.
bool more_than_plain_digits(std::string_view text) {
  if (text.size() > 300) return true;
  for (char c : text)
    if (c > '9' || c == '&') return true;
  return false;
}

// A number's field copied as its text, as the exchange converters copy it:
// NaN, an infinity or a number beyond a double would pass into a listing
// as it stands ("{ nan 200 10 A }"), where no program can read it; each is
// refused as the numbers' readers refuse a field, at its line.
void read_number_text(textio::input_text& in, std::string& value) {
  std::size_t start = in.position();
  value = textio::read_text_field(in);
  const char* why = nullptr;
  if (!more_than_plain_digits(value)) return;
  if (spells_nan_or_infinity(value)) {
    why = "has a field that is no number";
  } else {
    try {
      (void)textio::parse_number(value);
    } catch (const textio::basic_error& e) {
      if (e.kind() == textio::error_kind::overflow) why = "has a number too large";
    }
  }
  if (why == nullptr) return;
  const std::string& t = in.text();
  while (start < t.size() && (t[start] == ' ' || t[start] == '\r' || t[start] == '\n')) ++start;
  textio::file_error e = in.error_here(textio::file_cause::bad_record, why);
  e.line = in.line_at(start);
  textio::fail(std::move(e));
}

void read_point_number(textio::input_text& in, std::int16_t& number) {
  try {
    read_field(in, number);
  } catch (const textio::file_failure& f) {
    if (f.error().rule.empty()) throw;
    textio::file_error e = f.error();
    e.detail = "point " + e.detail;
    textio::fail(std::move(e));
  }
}
void read_point_number(textio::input_text& in, float& number) { read_field(in, number); }
template <typename Record>
void read_fields_of(textio::input_text& in, Record& rec) {
  read_point_number(in, rec.number);
  read_field(in, rec.northing);
  read_field(in, rec.easting);
  read_field(in, rec.elevation);
  read_field(in, rec.description);
}

// The text record: the four numbers as texts, the description as it is.
void read_fields_of(textio::input_text& in, text_record& rec) {
  read_number_text(in, rec.number);
  read_number_text(in, rec.northing);
  read_number_text(in, rec.easting);
  read_number_text(in, rec.elevation);
  read_field(in, rec.description);
}

template <typename Record>
bool try_read_fields_of(textio::input_text& in, Record& rec) {
  try {
    read_fields_of(in, rec);
    return true;
  } catch (const textio::file_failure&) {
    return false;
  }
}

}  // namespace

void read_record(textio::input_text& in, text_record& rec) { read_fields_of(in, rec); }
void read_record(textio::input_text& in, search_record& rec) { read_fields_of(in, rec); }
void read_record(textio::input_text& in, plot_record& rec) { read_fields_of(in, rec); }
void read_record(textio::input_text& in, drafting_record& rec) { read_fields_of(in, rec); }
bool try_read_record(textio::input_text& in, search_record& rec) {
  return try_read_fields_of(in, rec);
}
bool try_read_record(textio::input_text& in, plot_record& rec) {
  return try_read_fields_of(in, rec);
}

float count_records(textio::input_text& in) {
  core::job_listener quietly;
  return count_records(in, quietly);
}

float count_records(textio::input_text& in, core::job_listener& listener) {
  in.set_position(0);
  double count = 0;
  long lines = 0;
  while (!in.at_end()) {
    in.read_line();
    count += 1;
    core::count_record(lines, in, listener);
  }
  return textio::to_single(count);
}

void search_points(textio::input_text& in, std::span<const float> numbers,
                   std::span<point_coordinates> found) {
  in.set_position(0);
  search_record rec;
  while (!in.at_end()) {
    if (!try_read_record(in, rec)) continue;
    for (std::size_t i = 0; i < numbers.size() && i < found.size(); ++i)
      if (rec.number == numbers[i]) found[i] = {rec.northing, rec.easting};
  }
}

}  // namespace quorvel::points
