/*
 * Reads point records through numbered textio files, and turns a field that fails to read into a
 * false result. Both public record readers share one template, and the record's field types decide
 * the precision. search_points builds on this to look up many point numbers in a single pass.
 */
#include "points/pts_file.hpp"

#include "core/program_state.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/number_parse.hpp"
#include "textio/read_fields.hpp"

namespace quorvel::points {

float count_records(program_state& state, std::string_view name, int file_number) {
  textio::open_file(state, name, file_number, textio::file_mode::input);
  // Counted in double, since a float stops growing at 16777216 when 1 is added; only the result is
  // rounded to single.
  double count = 0;
  while (!textio::at_end_of_file(state, file_number)) {
    textio::read_line(state, file_number);
    count += 1;
  }
  textio::close_file(state, file_number);
  return textio::to_single(count);
}

namespace {

// Overload resolution on the field's type picks single or double reading, so read_record needs no
// case for either record.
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
  // Only basic_error becomes false; other exceptions reach the caller.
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

// Entries of found without a match keep what the caller put there, so they must start at 0, 0 to
// mean not found.
void search_points(program_state& state, std::string_view name, std::span<const float> numbers,
                   std::span<point_coordinates> found, int file_number) {
  textio::open_file(state, name, file_number, textio::file_mode::input);
  search_record rec;
  while (!textio::at_end_of_file(state, file_number)) {
    if (!read_search_record(state, file_number, rec)) continue;
    // The shorter span sets the limit. There is no break, so a number asked for twice fills both
    // places.
    for (std::size_t i = 0; i < numbers.size() && i < found.size(); ++i)
      if (rec.number == numbers[i]) found[i] = {rec.northing, rec.easting};
  }
  textio::close_file(state, file_number);
}

}  // namespace quorvel::points
