#include "dxfdraw/point_drawing_job.hpp"

#include <string>

#include <cmath>

#include "core/record_converter.hpp"
#include "textio/errors.hpp"
#include "textio/number_parse.hpp"
#include "textio/read_fields.hpp"

namespace quorvel::dxfdraw {

namespace {

// The number of a record as its text shows it: a number read as the
// drafting reads it, rounded to a whole one ("7.6" is 8), of any size; an id
// that is none as it stands ("STN1").
std::string number_text(const std::string& field) {
  try {
    const textio::parsed_number n = textio::parse_number_prefix(field);
    if (n.consumed == field.size() && n.consumed > 0 && std::abs(n.value) < 1e15)
      return std::to_string(std::lrint(n.value));
  } catch (const textio::basic_error&) {
  }
  return field;
}

void draw_points(textio::input_text& source, point_drawing& drawing, core::job_listener& listener) {
  long records = 0;
  std::string number, description;
  while (!source.at_end()) {
    // Field by field, as the drafting reads its records, the number of any
    // size (the menu's stop at 32767).
    number = textio::read_text_field(source);
    const double northing = textio::read_double_field(source);
    const double easting = textio::read_double_field(source);
    const float elevation = textio::read_single_field(source);
    description = textio::read_text_field(source);
    const std::string shown = number_text(number);
    drawing.add({shown, northing, easting, elevation, true, description, description});
    core::count_record(records, source, listener);
  }
}

// The drawing as far as it was drawn, ended and put in place; the failure
// to tell, the drawing's own when that fails too.
textio::file_error end_as_drawn(point_drawing& drawing, textio::output_file& out,
                                const textio::file_error& e) {
  try {
    drawing.finish();
    out.commit();
  } catch (const textio::file_failure& late) {
    return late.error();
  }
  return e;
}

}  // namespace

points_drawing_result draw_pts_file(textio::disk& disk, const points_drawing_request& request,
                                    core::job_listener& listener) {
  points_drawing_result result;
  try {
    textio::input_text source = textio::open_input(disk, request.source);
    textio::output_file out = textio::create_output(disk, request.drawing);
    textio::output_file_sink sink(out);
    point_drawing drawing(sink, request.tables, request.options);
    try {
      draw_points(source, drawing, listener);
    } catch (const textio::file_failure& f) {
      if (f.error().step != textio::file_step::read) throw;  // the drawing failed: dropped
      result.failure = end_as_drawn(drawing, out, f.error());
      result.points = drawing.points();
      result.lines = drawing.lines();
      return result;
    }
    drawing.finish();
    out.commit();
    result.points = drawing.points();
    result.lines = drawing.lines();
  } catch (const textio::file_failure& f) {
    result.failure = f.error();
  }
  return result;
}

}  // namespace quorvel::dxfdraw
