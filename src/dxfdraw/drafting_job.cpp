/*
 * Copies a source to its backup, and turns the records of a PTS file into index entries and
 * annotations of a new drawing in one pass. Both jobs put a file failure in their result instead
 * of throwing it, while whatever else a listener throws passes through to the caller. After a
 * success the drawing is still open in the result: the caller draws on and then ends it with
 * end_drawing, or after a failure with one of the two functions that take the error.
 */
#include "dxfdraw/drafting_job.hpp"

#include <string>

#include "core/record_converter.hpp"
#include "dxfdraw/dxf_output.hpp"
#include "points/pts_file.hpp"

namespace quorvel::dxfdraw {

namespace {

// Point numbers index the drawing's points from 1: "point number 0 at line
// 2 is less than 1".
[[noreturn]] void refuse_number(const textio::input_text& source, std::size_t record_start,
                                std::int16_t number) {
  textio::file_error e =
      source.error_here(textio::file_cause::bad_record, "point number " + std::to_string(number));
  // The reader already stands past the record, so the line comes from the record's start; a
  // position taken now could name a later line.
  e.line = source.line_at(record_start);
  e.rule = "is less than 1";
  textio::fail(e);
}

void annotate(textio::input_text& source, const annotation_request& request,
              core::job_listener& listener, annotation_result& result) {
  textio::output_file& drawing = result.drawing;
  const std::int16_t text_height = request.text_height;
  write_dxf_header(drawing, request.tables != nullptr ? *request.tables : dxf_tables{});
  points::drafting_record rec;
  while (!source.at_end()) {
    const std::size_t record_start = source.position();
    points::read_record(source, rec);
    // Checked before the index and the drawing are touched, so a refused record leaves no trace in
    // either, while the records before it stay in both.
    if (rec.number < 1) refuse_number(source, record_start, rec.number);
    put_index_record(result.index, make_index_record(rec.number, rec.northing, rec.easting,
                                                     rec.elevation, rec.description));
    // The index keeps the elevation as read; the spot text shows 0 below 0.01.
    const float spot = rec.elevation < 0.01f ? 0.0f : rec.elevation;
    write_point_annotation(drawing, rec.number, rec.northing, rec.easting, spot, rec.description,
                           text_height);
    // Counted last, so a record that fails to be read, indexed or written is not in the count.
    core::count_record(result.points, source, listener);
  }
}

}  // namespace

backup_result back_up_source(textio::disk& disk, std::string_view source_name,
                             core::job_listener& listener) {
  backup_result result;
  // The listener's count is a long of its own because the result keeps its line count as a float.
  long lines = 0;
  try {
    // Opened before the backup is created: a source that cannot be opened ends the job with no
    // backup begun.
    textio::input_text source = textio::open_input(disk, source_name);
    // Drafting from the copy itself: it stays as it is.
    const bool copied = !textio::same_file(disk, source_name, backup_name);
    // Stays unopened when the source is the backup itself; the loop then merely counts the lines.
    textio::output_file backup;
    if (copied) backup = textio::create_output(disk, backup_name);
    while (!source.at_end()) {
      const std::string line = source.read_line();
      if (copied) {
        backup.write(line);
        backup.write("\r\n");
      }
      result.lines += 1;
      core::count_record(lines, source, listener);
    }
    // Reached after the last line alone. A failure on the way jumps to the handler below, and the
    // half-written backup is never committed.
    if (copied) backup.commit();
  } catch (const textio::file_failure& f) {
    result.failure = f.error();
  }
  return result;
}

annotation_result annotate_points(textio::disk& disk, const annotation_request& request,
                                  core::job_listener& listener) {
  annotation_result result;
  try {
    // The source comes first, so one that cannot be opened leaves the drawing's name untouched.
    // Failures of these two opens go to the outer handler, as there is no drawing to end yet.
    textio::input_text source = textio::open_input(disk, request.source);
    result.drawing = textio::create_output(disk, request.drawing);
    try {
      annotate(source, request, listener, result);
    } catch (const textio::file_failure& f) {
      result.failure = end_undrafted_drawing_after(result.drawing, f.error());
    } catch (...) {
      // A listener that stops the annotation (a signal): nothing was drafted
      // yet, the new drawing goes and the old file stays.
      result.drawing.discard();
      // The outer handler takes file failures alone, so this one leaves the function and the
      // caller gets no result.
      throw;
    }
  } catch (const textio::file_failure& f) {
    result.failure = f.error();
  }
  return result;
}

void end_drawing(textio::output_file& drawing) {
  // The end lines must be written before the commit, which puts the file in place as it then
  // stands.
  write_dxf_end(drawing);
  drawing.commit();
}

textio::file_error end_undrafted_drawing_after(textio::output_file& drawing,
                                               const textio::file_error& e) {
  // A value here means the drawing was dropped and holds the failure to tell. Without one the
  // drawing is still to be ended, as far as it was written.
  if (auto kept = core::drop_replacing_output_after(drawing, e)) return *std::move(kept);
  return end_drawing_after(drawing, e);
}

textio::file_error end_drawing_after(textio::output_file& drawing, const textio::file_error& e) {
  // With nothing open there are no end lines to write, and the first failure is handed back
  // unchanged.
  if (!drawing.is_open()) return e;
  try {
    end_drawing(drawing);
  } catch (const textio::file_failure& late) {
    // The failure of the ending replaces the one that led here, since it tells that the drawing
    // itself was not completed.
    return late.error();
  }
  return e;
}

}  // namespace quorvel::dxfdraw
