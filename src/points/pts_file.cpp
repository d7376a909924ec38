#include "points/pts_file.hpp"

#include "core/program_state.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/number_parse.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_files.hpp"

namespace quorvel::points {

float count_records(program_state& state, std::string_view name, int file_number) {
  textio::open_file(state, name, file_number, textio::file_mode::input);
  double count = 0;
  while (!textio::at_end_of_file(state, file_number)) {
    textio::read_line(state, file_number);
    count += 1;
  }
  textio::close_file(state, file_number);
  return textio::to_single(count);
}

namespace {

void read_number(program_state& state, int file_number, float& value) {
  value = textio::read_single_field(state, file_number);
}
void read_number(program_state& state, int file_number, double& value) {
  value = textio::read_double_field(state, file_number);
}

// The five fields in the record's precisions, each stored as soon as it is
// read, so that a failing field leaves the later ones as they were.
template <typename Record>
bool read_record(program_state& state, int file_number, Record& rec) {
  try {
    read_number(state, file_number, rec.number);
    read_number(state, file_number, rec.northing);
    read_number(state, file_number, rec.easting);
    read_number(state, file_number, rec.elevation);
    rec.description = textio::read_text_field(state, file_number);
    return true;
  } catch (const textio::basic_error&) {
    return false;
  }
}

}  // namespace

bool read_search_record(program_state& state, int file_number, search_record& rec) {
  return read_record(state, file_number, rec);
}

bool read_plot_record(program_state& state, int file_number, plot_record& rec) {
  return read_record(state, file_number, rec);
}

void search_points(program_state& state, std::string_view name, std::span<const float> numbers,
                   std::span<point_coordinates> found, int file_number) {
  textio::open_file(state, name, file_number, textio::file_mode::input);
  search_record rec;
  while (!textio::at_end_of_file(state, file_number)) {
    if (!read_search_record(state, file_number, rec)) continue;
    for (std::size_t i = 0; i < numbers.size() && i < found.size(); ++i)
      if (rec.number == numbers[i]) found[i] = {rec.northing, rec.easting};
  }
  textio::close_file(state, file_number);
}

namespace {

void read_field(textio::input_text& in, std::int16_t& value) { value = textio::read_integer_field(in); }
void read_field(textio::input_text& in, float& value) { value = textio::read_single_field(in); }
void read_field(textio::input_text& in, double& value) { value = textio::read_double_field(in); }
void read_field(textio::input_text& in, std::string& value) { value = textio::read_text_field(in); }

template <typename Record>
void read_fields_of(textio::input_text& in, Record& rec) {
  read_field(in, rec.number);
  read_field(in, rec.northing);
  read_field(in, rec.easting);
  read_field(in, rec.elevation);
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
bool try_read_record(textio::input_text& in, search_record& rec) { return try_read_fields_of(in, rec); }
bool try_read_record(textio::input_text& in, plot_record& rec) { return try_read_fields_of(in, rec); }

float count_records(textio::input_text& in) {
  in.set_position(0);
  double count = 0;
  while (!in.at_end()) {
    in.read_line();
    count += 1;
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
