/*
 * Turns the text of a drawing into numbered points and has the three output files written. Both
 * forms of import_dxf_points end in import_points, which scans the text, keeps each place once,
 * checks that the numbers suffice and only then calls create_points. Faults travel as thrown
 * file_failure and become the result's failure at the outer functions. The counters in values are
 * shared with the caller, who sets text_height beforehand.
 */
#include "dxfimport/dxf_to_pts_job.hpp"

#include <limits>
#include <string>
#include <vector>

#include "dxfimport/dxf_scan.hpp"
#include "dxfimport/repeat_removal.hpp"

namespace quorvel::dxfimport {

namespace {

constexpr std::string_view binary_sentinel = "AutoCAD Binary DXF";

// What the drawing has that stops the reading, as the words after its name.
textio::file_error drawing_fault(std::string_view drawing, std::string detail, long line = 0) {
  return textio::file_error{std::string(drawing), textio::file_step::read,
                            textio::file_cause::bad_record, std::move(detail), line};
}

textio::file_error scan_fault_of(std::string_view drawing, const scan_failure& f) {
  const long line = static_cast<long>(f.line);
  switch (f.fault) {
    case scan_fault::bad_code: return drawing_fault(drawing, "has no group code", line);
    case scan_fault::entity_unended:
      return drawing_fault(drawing, "has a " + std::string(f.entity) + " without its point (line " +
                                        std::to_string(line) + ")");
    case scan_fault::not_a_number: return drawing_fault(drawing, "has no number", line);
    case scan_fault::number_too_large:
      return drawing_fault(drawing, "has a number too large", line);
  }
  return drawing_fault(drawing, "cannot be read");
}

// A drawing that cannot be read through empties the PTS file, unless it
// holds something: that is kept as it was, and said with the drawing's
// fault. Should the emptying fail, the drawing's fault is the one told.
[[noreturn]] void fail_emptying_pts_file(textio::disk& disk, const import_names& names,
                                         textio::file_error fault) {
  try {
    textio::output_file pts = textio::create_output(disk, names.pts);
    if (pts.replaces_content())
      fault.kept_file = pts.name_on_disk();
    else
      pts.commit();
  } catch (const textio::file_failure&) {
  }
  // Stands outside the try, so the catch above cannot swallow the drawing's fault.
  textio::fail(std::move(fault));
}

void import_points(textio::disk& disk, std::string_view text, const import_request& request,
                   dxf_import_values& values, import_listener& listener, import_result& result) {
  const import_names& names = result.names;
  // Set before the first check, so a failed import changes it too. A float holds whole numbers
  // exactly up to 16777216; a beginning of 16777217 is stored as 16777216.
  values.first_number = float(request.beginning);
  if (text.substr(0, binary_sentinel.size()) == binary_sentinel)
    fail_emptying_pts_file(disk, names,
                           drawing_fault(names.source, "is a binary DXF: save it as an ASCII DXF"));
  // The text ends at a Ctrl-Z, as every text file the program reads.
  text = text.substr(0, text.find('\x1a'));
  const scan_result scan = scan_dxf_entities(text);
  // Reported once, as complete, when the scan is over, even if it found a fault.
  listener.progress(text.size(), text.size());
  if (scan.failure) fail_emptying_pts_file(disk, names, scan_fault_of(names.source, *scan.failure));
  const std::vector<std::size_t> kept = first_appearances(scan.points);
  // Numbers go to the places kept, not to the points found, so a repeated place uses up none.
  const long count = static_cast<long>(kept.size());
  // With beginning 32766 and highest 32767, two points pass (32765 > 32765 is false) and three are
  // refused (32765 > 32764).
  if (request.beginning - 1 > request.highest - count)
    textio::fail(drawing_fault(names.source, "has " + std::to_string(count) +
                                                 " points: more than numbers up to " +
                                                 std::to_string(request.highest)));

  // Must come before the counters below: when it throws, point_number, points_created and
  // last_number keep their old values.
  create_points(disk, names, scan.points, kept,
                {request.beginning, values.text_height, request.tables}, listener);
  result.points = count;
  const long last = request.beginning + count - 1;
  // With no points, or a last number such as 40000 that 16 bits cannot hold, point_number stays as
  // it was.
  if (count > 0 && last <= std::numeric_limits<std::int16_t>::max())
    values.point_number = static_cast<std::int16_t>(last);
  // Adds to the count without resetting it; dxf_to_pts sets it to 0 before each conversion.
  values.points_created += float(count);
  values.last_number = count == 0 ? float(request.beginning - 1) : float(last);
}

}  // namespace

// To be asked before the import: convert passes the list to may_replace and returns to the menu on
// a refusal, with nothing written yet.
std::vector<std::string> files_replaced_by_import(textio::disk& disk, const import_names& names) {
  const std::string outputs[] = {names.pts, names.column, names.drawing};
  return textio::files_to_replace(disk, outputs, names.source);
}

import_result import_dxf_points(textio::disk& disk, const textio::input_text& drawing,
                                const import_request& request, dxf_import_values& values,
                                import_listener& listener) {
  import_result result;
  // Filled before the try, because import_points reads the names from the result and a failure
  // must carry them as well.
  result.names = import_names_of(drawing.name(), request.target);
  try {
    import_points(disk, drawing.text(), request, values, listener, result);
  } catch (const textio::file_failure& f) {
    result.failure = f.error();
  }
  return result;
}

import_result import_dxf_points(textio::disk& disk, std::string_view source,
                                const import_request& request, dxf_import_values& values,
                                import_listener& listener) {
  textio::input_text drawing;
  try {
    drawing = textio::open_bytes(disk, source);
  } catch (const textio::file_failure& f) {
    // The drawing did not open, so the counters are untouched, first_number included.
    import_result result;
    result.names = import_names_of(source, request.target);
    result.failure = f.error();
    return result;
  }
  // The local drawing lives until this call has returned, which keeps it open while the outputs
  // are written.
  return import_dxf_points(disk, drawing, request, values, listener);
}

}  // namespace quorvel::dxfimport
