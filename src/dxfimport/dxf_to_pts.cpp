/*
 * Leads the user through an import, from the file names to the closing summary. convert_dxf_to_pts
 * asks for the names, loads the drawing and refuses an output that is the drawing itself; convert
 * then asks for scale and first number, scans, drops repeats and has the files written. The
 * counters in state.dxf_import carry the results from the writing to the summary. Apart from the
 * PTS file emptied for an unusable drawing, no output is opened until the scan and the number
 * limit are passed.
 */
#include "dxfimport/dxf_to_pts.hpp"

#include <string>
#include <string_view>

#include "core/routes.hpp"
#include "dxfdraw/dxf_output.hpp"
#include "dxfimport/dxf_scan.hpp"
#include "dxfimport/import_files.hpp"
#include "dxfimport/repeat_removal.hpp"
#include "dxfimport/source_text.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"

namespace quorvel::dxfimport {

namespace {

using textio::line_end;
using textio::single;

constexpr std::string_view credit_banner =
    " DXF to PTS: the POINTs, LINE starts and CIRCLE centres of a drawing ";
constexpr std::string_view binary_sentinel = "AutoCAD Binary DXF";
// Point numbers are written as 16-bit signed integers, and this is the largest of them.
constexpr int highest_point_number = 32767;

// What a fault of the drawing is called after its name.
std::string fault_text(const scan_failure& f) {
  std::string at = std::to_string(f.line);
  switch (f.fault) {
    case scan_fault::bad_code: return " has no group code at line " + at + ".";
    case scan_fault::entity_unended:
      return " has a " + std::string(f.entity) + " without its point (line " + at + ").";
    case scan_fault::not_a_number: return " has no number at line " + at + ".";
    case scan_fault::number_too_large: return " has a number too large at line " + at + ".";
  }
  return " cannot be read.";
}

void show_banner(program_state& state) {
  textio::print(state, {line_end});
  textio::set_colours(state, 4, 2);
  textio::print_line(state, credit_banner);
  textio::set_colours(state, 0, 3);
  textio::print(state, {line_end});
  textio::print_line(state, " DXF source file?");
}

void show_summary(program_state& state, const import_names& names) {
  const dxf_import_values& c = state.dxf_import;
  textio::set_colours(state, 0, 3);
  // Row 14 is blanked across its 80 columns first, then the cursor goes back up to row 11 for the
  // summary.
  textio::locate(state, 14, 1);
  const std::string blank_row(80, ' ');
  textio::print(state, {blank_row});
  textio::locate(state, 11, 2);
  textio::set_colours(state, 10, 3);
  // The heading is as long as "Creating points" and starts at the same place, so it covers the
  // progress line left by the PTS writing. With no points kept and a first number of 1 it reads 1
  // to 0.
  textio::print(state, {" Created points", single(c.first_number), "to", single(c.last_number),
                        line_end});
  textio::print(state, {line_end, line_end});
  const std::string indent(22, ' ');
  const struct {
    int colour;
    std::string text;
  } lines[] = {
      {10, indent + names.column + ","},
      {0, "                      which is COLUMN delineated,"},
      {10, indent + names.pts + ","},
      {0, "                      which is COMMA delineated - "},
      {0, "                      as well as a new DXF file, "},
      {10, indent + names.drawing},
      {0, "                      which reflects the point numbering"},
      {0, "                      selected for the coordinate files."},
      {0, ""},
      {0, "                                  Hit any key ..."},
  };
  textio::set_colours(state, 0, 3);
  textio::print(state, {"               Two coordinate files were created (", single(c.points_created),
                        " points)", line_end});
  for (const auto& line : lines) {
    textio::set_colours(state, line.colour, 3);
    textio::print_line(state, line.text);
  }
  // Holds the summary on the screen until a key is pressed; convert returns to the main menu
  // straight after.
  platform::wait_key(state.machine);
}

// The PTS file as the drawing's failure leaves it: emptied before the
// drawing was read, with no point in it.
void leave_empty_pts_file(program_state& state, const import_names& names) {
  try {
    // Opening for output and writing nothing is what makes the file empty; the close below puts it
    // in place of the older one.
    textio::open_file(state, names.pts, 1, textio::file_mode::output);
  } catch (const textio::basic_error&) {
    // The drawing's fault is the one reported.
  }
  textio::close_all_files_nothrow(state);
}

next_step convert(program_state& state, const import_names& names, const source_text& source) {
  dxf_import_values& counters = state.dxf_import;
  std::int16_t scale = textio::ask_integer(state, " Scale of existing drawing? ");
  // A 0 stands for the default: scale 50 here, first number 1 below.
  if (scale == 0) scale = 50;
  counters.text_height = dxfdraw::text_height_for_scale(scale);
  std::int16_t beginning = textio::ask_integer(state, " Beg. point number? ");
  if (beginning == 0) beginning = 1;
  counters.first_number = float(beginning);
  textio::print(state, {line_end, line_end});
  textio::set_colours(state, 4, 3);

  std::string_view text = source.text();
  // substr stops at the end of a short text, so a drawing shorter than the sentinel, even an empty
  // one, just fails to match.
  if (text.substr(0, binary_sentinel.size()) == binary_sentinel) {
    leave_empty_pts_file(state, names);
    return core::report_file_problem(state, names.source,
                                     " is a binary DXF: save it as an ASCII DXF.");
  }
  // The text ends at a Ctrl-Z, as every text file the program reads.
  text = text.substr(0, text.find('\x1a'));
  scan_result scan = scan_dxf_entities(text);
  if (scan.failure) {
    leave_empty_pts_file(state, names);
    return core::report_file_problem(state, names.source, fault_text(*scan.failure));
  }
  // kept holds indexes into scan.points, so the two must be passed on together and scan.points
  // must not be reordered in between.
  std::vector<std::size_t> kept = first_appearances(scan.points);
  // Reckoned in int, so that the sum cannot wrap at 16 bits. Starting at 32700, 68 points end at
  // 32767 and pass; 69 are refused.
  if (int(beginning) - 1 + int(kept.size()) > highest_point_number)
    return core::report_file_problem(
        state, names.source,
        " has " + std::to_string(kept.size()) + " points: more than numbers up to 32767.");

  // create_points sets this to each file's name before working on it, so the handler below can say
  // which one failed.
  std::string writing;
  try {
    create_points(state, names, scan.points, kept, beginning, counters.text_height, writing);
  } catch (const textio::basic_error& e) {
    // Drops only the outputs still open; one closed before the failure has already replaced its
    // older file.
    abandon_outputs(state);
    return core::report_file_failure(state, writing, e);
  }
  // With nothing kept the writing loop never sets point_number, which would still hold an earlier
  // value; the number before the first is used instead.
  counters.last_number = kept.empty() ? float(beginning - 1) : float(counters.point_number);
  show_summary(state, names);
  return next_step::main_menu;
}

}  // namespace

next_step convert_dxf_to_pts(program_state& state) {
  // The PTS writing adds to this count point by point, so without the reset a second import would
  // include the first one's points.
  state.dxf_import.points_created = 0;
  show_banner(state);
  std::string source_answer = textio::lower_case(textio::ask_text(state, "(Do NOT include extension) "));
  if (source_answer.empty()) return core::back_to_main_menu(state);
  // An answer of "site.old" becomes "site", to which names_for adds ".DXF".
  if (auto dot = source_answer.find('.'); dot != std::string::npos) source_answer.resize(dot);
  textio::print_line(state, " Target filename? ");
  std::string target = textio::ask_text(state, "(Do NOT include extension): ");
  if (textio::lower_case(target).empty()) return core::back_to_main_menu(state);
  const import_names names = names_for(source_answer, target);

  // The drawing is read before any file is written, so that a mistyped name
  // changes nothing, and no output may be the drawing itself.
  source_text source;
  if (auto problem = read_source(names.source, source)) {
    // A missing file has a report of its own; the other problems are shown as text after the name.
    if (*problem == source_missing) return core::report_missing_file(state, names.source);
    return core::report_file_problem(state, names.source, *problem);
  }
  // The names can meet: source "1site" and target "site" both lead to "1site.DXF". The test has to
  // come before convert, which opens outputs for writing.
  for (const std::string* output : {&names.pts, &names.column, &names.drawing})
    if (is_the_source(source, *output))
      return core::report_file_problem(state, *output,
                                       " is the source " + names.source + ": not written.");
  return convert(state, names, source);
}

}  // namespace quorvel::dxfimport
