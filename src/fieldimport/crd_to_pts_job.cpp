#include "fieldimport/crd_to_pts_job.hpp"

#include <utility>

namespace quorvel::fieldimport {

namespace {

const std::string no_name = "NONAME";

// The header is skipped up to the first point line; a source without one
// fails as holding no point record (an empty one stays "empty").
std::string first_point_line(field_conversion_run& run, scratch_file& test0) {
  for (;;) {
    std::string line;
    try {
      line = next_line(run);
    } catch (const textio::file_failure& f) {
      if (f.error().cause != textio::file_cause::ends_too_soon) throw;
      textio::fail({run.source.name(), textio::file_step::read, textio::file_cause::bad_record,
                    "holds no point record"});
    }
    if (cut_field(test0, line, {1, 2}) == "@D") return line;
  }
}

// Every line after the first point line is read as one text field: its
// leading blanks are gone before its columns are counted.
void copy_points(field_conversion_run& run, scratch_file& test0, scratch_file& dump0,
                 long& points) {
  std::string point_line = first_point_line(run, test0);
  for (;;) {
    ++points;
    std::string elevation = cut_field(dump0, point_line, {73, 7});
    std::string easting = cut_field(dump0, point_line, {60, 12});
    std::string northing = cut_field(dump0, point_line, {48, 12});
    std::string number = cut_field(dump0, point_line, {12, 4});
    if (run.source.at_end()) return;

    std::string next = next_text_field(run);
    constexpr piece parts[] = {{12, 32}, {1, 2}, {12, 2}, {14, 32}};
    std::string cuts[4];  // description, point line test, shift test, shifted description
    cut_field(dump0, next, parts, cuts);
    const bool next_is_point = cuts[1] == "@D";
    const std::string& description = next_is_point ? no_name : cuts[2] == ".X" ? cuts[3] : cuts[0];
    add_text_line(run.out,
                  number + ',' + northing + ',' + easting + ',' + elevation + ',' + description);

    if (next_is_point) {
      point_line = std::move(next);
      continue;
    }
    if (run.source.at_end()) return;
    point_line = next_text_field(run);
  }
}

}  // namespace

field_conversion_result convert_crd_file(textio::disk& disk, const field_conversion_names& names,
                                         field_conversion_listener& listener) {
  scratch_file test0{.name = "test0"}, dump0{.name = "dump0"};
  scratch_file* const scratch[] = {&test0, &dump0};
  long points = 0;
  field_conversion_result result = run_field_conversion_job(
      disk, names, scratch, listener,
      [&](field_conversion_run& run) { copy_points(run, test0, dump0, points); });
  result.records_found = points;
  return result;
}

}  // namespace quorvel::fieldimport
