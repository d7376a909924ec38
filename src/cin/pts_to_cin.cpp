/*
 * Converts a PTS file to a CIN file: it asks for a name, derives the output name from it and
 * copies the source record by record. The source is opened before the output, so a source that
 * cannot be opened leaves an existing output alone. File failures leave through the one catch,
 * success through the shared closing message.
 */
#include "cin/pts_to_cin.hpp"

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
    "                       Input file needs to be P,N,E,Z,D.",
    "                 Output will be formatted as a CDOT *.CIN ascii",
    "                  coordinate file, as used with CDOT's WinCOGO.",
    "",
};

// Every record of the source as a Store line. A record that cannot be read
// whole throws; the lines before it stay written.
void write_store_lines(program_state& state) {
  textio::print_to_file(state, output_file, {" Set Units Feet", line_end});
  while (!textio::at_end_of_file(state, source_file)) {
    std::string field[5];
    // Five reads make one record, in file order: 1,5000.25,4000.5,100.2,CURB becomes " Store 1
    // 5000.25 4000.5 100.2 *CURB* /".
    for (std::string& f : field) f = textio::read_text_field(state, source_file);
    textio::print_to_file(
        state, output_file,
        {store_line(field[0], field[1], field[2], field[3], field[4]), line_end});
  }
}

}  // namespace

next_step pts_to_cin(program_state& state) {
  textio::set_colours(state, 11, 3);
  for (std::string_view line : intro_lines) textio::print_line(state, line);
  textio::close_all_files(state);
  textio::set_colours(state, 0, 3);
  std::string typed = textio::ask_text(state, "    Filename? ");
  if (typed.empty()) return core::back_to_main_menu(state);

  std::string output = name_with_extension(typed, "CIN");
  try {
    textio::open_file(state, typed, source_file, textio::file_mode::input);
    textio::open_file(state, output, output_file, textio::file_mode::output);
    write_store_lines(state);
    // Kept inside the try, so that a failure to finish the output is reported instead of the
    // success message.
    textio::close_all_files(state);
  } catch (const textio::basic_error& e) {
    return core::close_and_report(state, typed, e);
  }
  return finish_translation(state, typed, output);
}

}  // namespace quorvel::cin
