#include "cin/cin_to_pts.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "cin/cin_lines.hpp"
#include "cin/cin_names.hpp"
#include "cin/cin_report.hpp"
#include "core/routes.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"

namespace quorvel::cin {

namespace {

using textio::line_end;

constexpr int source_file = 1;
constexpr int output_file = 2;

constexpr std::string_view intro_lines[] = {
    "",
    "                    Input file needs to be a CDOT *.CIN ascii",
    "                 coordinate file (as used with CDOT's WinCOGO).",
    "                          Output will be P,N,E,Z,D.",
};

// The first line is skipped whatever it holds (an empty source fails
// there); every later line becomes one PTS line. Gives false at a line that
// cannot be cut, the lines before it staying written.
bool write_pts_lines(program_state& state) {
  textio::read_line(state, source_file);
  while (!textio::at_end_of_file(state, source_file)) {
    std::optional<std::string> pts = pts_line_from_store(textio::read_line(state, source_file));
    if (!pts) return false;
    textio::print_to_file(state, output_file, {*pts, line_end});
  }
  return true;
}

}  // namespace

next_step cin_to_pts(program_state& state) {
  textio::set_colours(state, 11, 3);
  for (std::string_view line : intro_lines) textio::print_line(state, line);
  textio::set_colours(state, 0, 3);
  textio::close_all_files(state);
  std::string typed = textio::ask_text(state, "    Filename? ");
  if (typed.empty()) return core::back_to_main_menu(state);

  std::string output = name_with_extension(typed, "PTS");
  try {
    textio::open_file(state, typed, source_file, textio::file_mode::input);
    textio::open_file(state, output, output_file, textio::file_mode::output);
    bool converted = write_pts_lines(state);
    // The lines before a line that cannot be cut stay in the output.
    textio::close_all_files(state);
    if (!converted) return core::report_missing_file(state, typed);
  } catch (const textio::basic_error& e) {
    return core::close_and_report(state, typed, e);
  }
  return finish_translation(state, typed, output);
}

}  // namespace quorvel::cin
