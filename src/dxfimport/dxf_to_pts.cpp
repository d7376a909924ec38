#include "dxfimport/dxf_to_pts.hpp"

#include <string>
#include <string_view>

#include "dialog/heeding_listener.hpp"
#include "dialog/replace_question.hpp"
#include "dialog/routes.hpp"
#include "dxfdraw/dxf_output.hpp"
#include "dxfimport/dxf_to_pts_job.hpp"
#include "platform/dos_names.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"

namespace quorvel::dxfimport {

namespace {

using textio::line_end;
using textio::single;

constexpr std::string_view credit_banner =
    " DXF to PTS: the POINTs, LINE starts and CIRCLE centres of a drawing ";

void show_banner(dialog::program_state& state) {
  textio::print(state, {line_end});
  textio::set_colours(state, 4, 2);
  textio::print_line(state, credit_banner);
  textio::set_colours(state, 0, 3);
  textio::print(state, {line_end});
  textio::print_line(state, " DXF source file?");
}

void show_summary(dialog::program_state& state, const dxf_import_values& c,
                  const import_names& names) {
  textio::set_colours(state, 0, 3);
  textio::locate(state, 14, 1);
  const std::string blank_row(80, ' ');
  textio::print(state, {blank_row});
  textio::locate(state, 11, 2);
  textio::set_colours(state, 10, 3);
  textio::print(state,
                {" Created points", single(c.first_number), "to", single(c.last_number), line_end});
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
  textio::print(state, {"               Two coordinate files were created (",
                        single(c.points_created), " points)", line_end});
  for (const auto& line : lines) {
    textio::set_colours(state, line.colour, 3);
    textio::print_line(state, line.text);
  }
  platform::wait_key(state.machine);
}

// The width of a point number as format_number writes it: the sign
// position and the digits (every 16-bit number is exact in single).
int number_width(long number) {
  int width = 2;
  for (long rest = number < 0 ? -number : number; rest >= 10; rest /= 10) ++width;
  return width;
}

// The progress line on row 11, "Creating points 1 to 7", for each point
// created. The screen is shown at the next key wait, so of the lines of
// one width only the last is ever seen: it alone is printed, which leaves
// the screen exactly as printing every line does.
class show_creating : public dialog::heeding<import_listener> {
 public:
  show_creating(dialog::program_state& state, int first_number)
      : heeding(state.machine), state_(state), first_(first_number) {}
  void point_created(long number, std::size_t done, std::size_t total) override {
    if (done != total && number_width(number) == number_width(number + 1)) return;
    textio::locate(state_, 11, 2);
    textio::set_colours(state_, 10, 3);
    textio::print(
        state_, {"Creating points", single(float(first_)), "to", single(float(number)), line_end});
  }

 private:
  dialog::program_state& state_;
  int first_;
};

// The drawing as typed, its own name in lower case and cut before its first
// ".", its folder as typed: "../Jobs/Plan.dxf" -> "../Jobs/plan".
std::string drawing_answer(std::string_view typed) {
  const std::string_view own = platform::own_name(typed);
  const std::string_view folder = typed.substr(0, typed.size() - own.size());
  return std::string(folder) + textio::lower_case(own.substr(0, own.find('.')));
}

// The failure of the job as the file route says it: the drawing's own
// faults after its name, an output that would be the drawing refused.
dialog::next_step report_failure(dialog::program_state& state, const import_names& names,
                                 const textio::file_error& e) {
  if (e.cause == textio::file_cause::same_file)
    return dialog::report_file_problem(state, e.file,
                                       " is the source " + e.detail + ": not written.");
  return dialog::report_file_failure(state, names.source, e);
}

dialog::next_step convert(dialog::program_state& state, dxf_import_values& values,
                          const import_names& names, std::string_view target,
                          const textio::input_text& drawing) {
  std::int16_t scale = textio::ask_integer(state, " Scale of existing drawing? ");
  if (scale == 0) scale = 50;
  values.text_height = dxfdraw::text_height_for_scale(scale);
  std::int16_t beginning = textio::ask_integer(state, " Beg. point number? ");
  if (beginning == 0) beginning = 1;
  if (!dialog::may_replace(state, files_replaced_by_import(state.disk, names)))
    return dialog::back_to_main_menu(state);
  textio::print(state, {line_end, line_end});
  textio::set_colours(state, 4, 3);
  platform::present(state.machine);

  show_creating progress(state, beginning);
  // The numbering drawing defines the layers of Layers.Dat, as the drafting's.
  const dxfdraw::dxf_tables tables = dxfdraw::tables_of_layers_file(state.disk, scale);
  const import_result result = import_dxf_points(
      state.disk, drawing, {target, beginning, menu_highest_number, &tables}, values, progress);
  if (result.failure) return report_failure(state, result.names, *result.failure);
  show_summary(state, values, result.names);
  return dialog::next_step::main_menu;
}

}  // namespace

dialog::next_step dxf_to_pts(dialog::program_state& state, dxf_import_values& values) {
  values.points_created = 0;
  show_banner(state);
  const std::string typed_source = textio::ask_text(state, "(Do NOT include extension) ");
  if (typed_source.empty()) return dialog::back_to_main_menu(state);
  const std::string source_answer = drawing_answer(typed_source);
  textio::print_line(state, " Target filename? ");
  const std::string typed_target = textio::ask_text(state, "(Do NOT include extension): ");
  if (typed_target.empty()) return dialog::back_to_main_menu(state);
  if (auto unnamed = dialog::unnamed_output(typed_target))
    return dialog::report_file_failure(state, typed_target, *unnamed);
  // The outputs go in the current folder, named after the target's own name.
  const std::string target(platform::own_name(typed_target));
  const import_names names = names_for(source_answer, target);

  // The drawing is read before any file is written, so that a mistyped name
  // changes nothing, and no output may be the drawing itself.
  textio::input_text drawing;
  try {
    drawing = textio::open_bytes(state.disk, names.source);
  } catch (const textio::file_failure& f) {
    return dialog::report_file_failure(state, names.source, f.error());
  }
  for (const std::string* output : {&names.pts, &names.column, &names.drawing})
    if (textio::same_file(state.disk, *output, names.source))
      return dialog::report_file_problem(state, *output,
                                         " is the source " + names.source + ": not written.");
  return convert(state, values, names, target, drawing);
}

}  // namespace quorvel::dxfimport
