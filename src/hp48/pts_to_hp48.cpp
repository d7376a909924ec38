/*
 * Turns a PTS file into an HP48 listing: every five fields read become a name line and a list
 * line, both written to the file and echoed on the screen. The header lines and "END" go to the
 * file alone. A textio error from opening, converting or closing ends in the one handler, which
 * reports it under the source name.
 */
#include "hp48/pts_to_hp48.hpp"

#include <string>
#include <string_view>

#include "hp48/hp48_names.hpp"
#include "core/routes.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"

namespace quorvel::hp48 {

namespace {

using textio::line_end;

constexpr int source_file = 1;
constexpr int output_file = 2;

constexpr std::string_view intro_lines[] = {
    "",
    "",
    "                Input file needs to be formatted as P,N,E,Z,D",
    "",
    "                    Output will be an HP48 ascii directory",
    "                        listing of named list objects.",
    "                        Ex:  P1 { 5000 5000 100 CLRD }",
};

// Writes a line to the listing and shows it.
void put_line(program_state& state, std::string_view line) {
  textio::print_to_file(state, output_file, {line, line_end});
  textio::print_line(state, line);
}

// The point records of the source as name and list lines; a record that
// cannot be read whole throws, and the listing then has no "END".
void write_listing(program_state& state) {
  textio::print_to_file(state, output_file, {"%%HP: T(1)A(D)F(.);", line_end});
  textio::print_to_file(state, output_file, {"DIR", line_end});
  while (!textio::at_end_of_file(state, source_file)) {
    std::string field[5];
    // All five fields are read before either line is written, so a record that breaks off leaves
    // no half object in the listing.
    for (std::string& f : field) f = textio::read_text_field(state, source_file);
    put_line(state, " P" + field[0]);
    // The fields are joined as text, never parsed as numbers: 1,5000,5000,100,CLRD gives " P1" and
    // "{ 5000 5000 100 CLRD }". The blank before "}" matters to cut_list, which needs one after
    // the description.
    put_line(state, "{ " + field[1] + " " + field[2] + " " + field[3] + " " + field[4] + " }");
  }
  textio::print_to_file(state, output_file, {"END", line_end});
}

}  // namespace

next_step convert_pts_to_hp48(program_state& state) {
  textio::set_colours(state, 11, 3);
  for (std::string_view line : intro_lines) textio::print_line(state, line);
  textio::set_colours(state, 0, 3);
  std::string source = textio::ask_text(state, "   Filename? ");
  if (source.empty()) return core::back_to_main_menu(state);
  std::string output = listing_name_for_pts(source);

  try {
    // The source is opened first, so if that throws, the output has not yet been created or
    // overwritten.
    textio::open_file(state, source, source_file, textio::file_mode::input);
    textio::open_file(state, output, output_file, textio::file_mode::output);
    write_listing(state);
    textio::close_all_files(state);
  } catch (const textio::basic_error& e) {
    return core::close_and_report(state, source, e);
  }

  textio::print(state, {line_end});
  textio::print(state, {line_end});
  textio::print(state, {"   Done translating ", line_end});
  textio::print(state, {"   ", source, " to ", output, "           Hit any key....", line_end});
  // Holds the result on the screen until a key comes, before the menu returns.
  platform::wait_key(state.machine);
  return core::back_to_main_menu(state);
}

}  // namespace quorvel::hp48
