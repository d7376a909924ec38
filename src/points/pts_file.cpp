#include "points/pts_file.hpp"

#include "core/program_state.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/number_parse.hpp"
#include "textio/read_fields.hpp"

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

bool read_search_record(program_state& state, int file_number, search_record& rec) {
  try {
    rec.number = textio::read_single_field(state, file_number);
    rec.northing = textio::read_double_field(state, file_number);
    rec.easting = textio::read_double_field(state, file_number);
    rec.elevation = textio::read_double_field(state, file_number);
    rec.description = textio::read_text_field(state, file_number);
    return true;
  } catch (const textio::basic_error&) {
    return false;
  }
}

bool read_plot_record(program_state& state, int file_number, plot_record& rec) {
  try {
    rec.number = textio::read_single_field(state, file_number);
    rec.northing = textio::read_single_field(state, file_number);
    rec.easting = textio::read_single_field(state, file_number);
    rec.elevation = textio::read_single_field(state, file_number);
    rec.description = textio::read_text_field(state, file_number);
    return true;
  } catch (const textio::basic_error&) {
    return false;
  }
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

}  // namespace quorvel::points
