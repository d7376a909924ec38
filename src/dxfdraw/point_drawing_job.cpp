#include "dxfdraw/point_drawing_job.hpp"

#include <string>

#include "core/file_conversion.hpp"
#include "points/pts_file.hpp"
#include "textio/number_format.hpp"

namespace quorvel::dxfdraw {

namespace {

// "point number 0 at line 2 is less than 1", as the drafting says it.
[[noreturn]] void refuse_number(const textio::input_text& source, std::size_t record_start,
                                std::int16_t number) {
  textio::file_error e =
      source.error_here(textio::file_cause::bad_record, "point number " + std::to_string(number));
  e.line = source.line_at(record_start);
  e.rule = "is less than 1";
  textio::fail(e);
}

void draw_points(textio::input_text& source, point_drawing& drawing, core::job_listener& listener) {
  points::drafting_record rec;
  long records = 0;
  char number[textio::max_number_text];
  while (!source.at_end()) {
    const std::size_t record_start = source.position();
    points::read_record(source, rec);
    if (rec.number < 1) refuse_number(source, record_start, rec.number);
    const std::size_t n = textio::format_number_to(number, rec.number);
    drawing.add({std::string_view(number + 1, n - 1), rec.northing, rec.easting, rec.elevation,
                 true, rec.description, rec.description});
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
    point_drawing drawing(out, request.tables, request.options);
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
