/*
 * Puts the two file prompts on the screen, draws the screens around a conversion and words its
 * failure. ask_conversion_files fills the names that the screens then show, and leaves the source
 * open under source_file. show_done_screen closes whatever is open and turns a key into the next
 * step. File numbers are shared through the program state, so each helper that borrows output_file
 * has to give it back before the number is opened again.
 */
#include "fieldimport/conversion_frame.hpp"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/routes.hpp"
#include "platform/dos_names.hpp"
#include "textio/files.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"

namespace quorvel::fieldimport {

namespace {

using textio::line_end;

constexpr std::string_view hyphens = "--------------------------------------------------------";
constexpr std::string_view working_bar =
    ":::::::::::>>.. . .  .   W     o    R    k    i   N   g    . . ..<<:::::::::::::";
constexpr std::string_view done_bar =
    "::::::::::::::::::::::::::::::::::::::>><<::::::::::::::::::::::::::::::::::::::";
constexpr std::string_view done_keys =
    "[V]iew  [M]ain Menu                                                    [Q]uit";
// The bars are as wide as the row of a dot, 78 blanks and a dot drawn below the working bar. A
// character lost from a literal stops the build instead of spoiling the screen.
static_assert(hyphens.size() == 56 && working_bar.size() == 80 && done_bar.size() == 80 &&
              done_keys.size() == 77);

// The source is read whole when it opens; it stays open for the converter,
// which reads it from its start.
void check_source_opens(program_state& state, std::string_view source) {
  textio::open_file(state, source, source_file, textio::file_mode::input);
}

// Creates the output when it is missing and counts its lines.
long output_line_count(program_state& state, std::string_view output) {
  // Append mode makes a missing file and leaves the lines of an existing one alone; the open for
  // input below then finds a file even for a new name.
  textio::open_file(state, output, output_file, textio::file_mode::append);
  // The number must be free before it is opened again in the other mode.
  textio::close_file(state, output_file);
  textio::open_file(state, output, output_file, textio::file_mode::input);
  long count = 0;
  while (!textio::at_end_of_file(state, output_file)) {
    textio::read_line(state, output_file);
    ++count;
  }
  textio::close_file(state, output_file);
  return count;
}

// Why an output name may not be written, or nothing.
std::string_view refusal_of(const conversion_names& names,
                            std::span<const std::string_view> work_files) {
  if (same_file(names.output, names.source)) return " is the source file!";
  for (std::string_view work : work_files)
    if (same_file(names.output, work)) return " is a work file of the translation!";
  return {};
}

}  // namespace

bool same_file(std::string_view a, std::string_view b) {
  // Equal names settle it without the disk, so this also holds for two names of a file not yet
  // made, such as "Job.pts" and "JOB.PTS".
  if (textio::lower_case(a) == textio::lower_case(b)) return true;
  auto first = platform::find_existing(a), second = platform::find_existing(b);
  // A name that leads to no file can't be a second name of an existing one, so a new output name
  // passes here.
  if (!first || !second) return false;
  // With an error code the comparison doesn't throw; a pair that can't be compared counts as two
  // files.
  std::error_code ec;
  return std::filesystem::equivalent(*first, *second, ec) && !ec;
}

bool ask_conversion_files(program_state& state, const conversion_texts& texts,
                          std::span<const std::string_view> work_files, conversion_names& names) {
  textio::set_colours(state, 0, 3);
  textio::print(state, {texts.source_heading, line_end});
  names.source = textio::ask_text(state, texts.source_prompt);
  if (names.source.empty()) return false;
  check_source_opens(state, names.source);
  textio::print(state, {"File ", names.source, " found.", line_end});
  textio::print(state, {hyphens, line_end});
  for (;;) {
    textio::print(state, {texts.output_heading, line_end});
    names.output = textio::ask_text(state, texts.output_prompt);
    if (names.output.empty()) return false;
    // This comes before the line count because counting opens the output for append, which must
    // not happen to the source or a work file.
    if (std::string_view why = refusal_of(names, work_files); !why.empty()) {
      textio::print(state, {"File ", names.output, why, line_end});
      continue;
    }
    // A new file counts 0 and is taken, as is one with a single line; a count of 2 gets the
    // message and another prompt.
    if (output_line_count(state, names.output) <= 1) break;
    textio::print(state, {"File ", names.output, " already exists!", line_end});
  }
  // Set only once an output is accepted, so an empty answer leaves the earlier name standing.
  state.current_pts_name = names.output;
  return true;
}

void show_translating_screen(program_state& state, const conversion_names& names) {
  textio::set_colours(state, 11, 3);
  textio::clear_screen(state);
  textio::set_colours(state, 8, 7);
  textio::print(state, {working_bar, line_end});
  textio::set_colours(state, 8, 8);
  textio::print(state, {".", std::string(78, ' '), ".", line_end});
  textio::print(state, {line_end});
  textio::set_colours(state, 0, 3);
  textio::print(state, {" Translating  ", names.source, "  ", "to  ", names.output, line_end});
  textio::print(state, {line_end});
  textio::print(state, {"                     This may take a couple of minutes....", line_end});
}

next_step show_done_screen(program_state& state, const conversion_names& names,
                           std::string_view note) {
  textio::set_colours(state, 11, 3);
  textio::clear_screen(state);
  // Everything is closed before a key can choose the next step, so that step finds no file number
  // still taken.
  textio::close_all_files(state);
  textio::set_colours(state, 8, 7);
  textio::print(state, {done_bar, line_end});
  textio::set_colours(state, 15, 8);
  textio::print(state, {done_keys, line_end});
  textio::set_colours(state, 11, 3);
  textio::print(state, {line_end});
  textio::print(state, {"   Done translating ", names.source, " to ", names.output});
  // The bar, the keys and an empty row put the "Done" line on row 4. It has no line end of its
  // own, so the two here bring the note to row 6.
  if (!note.empty()) textio::print(state, {line_end, line_end, note});
  for (;;) {
    std::optional<char> key = platform::wait_key(state.machine).ascii();
    // A key without a character gives nothing to compare, so the wait goes on.
    if (!key) continue;
    switch (textio::lower_case(*key)) {
      case 'q':
        // Only quitting restores the colours and clears the screen; the other two keys leave it to
        // the step that follows.
        textio::set_colours(state, 7, 0);
        textio::clear_screen(state);
        return next_step::quit;
      case 'v': return next_step::plot_current_file;
      case 'm': return next_step::main_menu;
      default: break;
    }
  }
}

void report_conversion_failure(program_state& state, std::string_view source,
                               const textio::basic_error& e) {
  // The reason is printed between the file's name and a full stop, so it must read on from the
  // name and bring no full stop itself.
  if (core::said_as_missing(e))
    textio::print(state, {source, " doesn't exist.", line_end});
  else
    textio::print(state, {e.file_name(), " ", e.reason(), ".", line_end});
}

}  // namespace quorvel::fieldimport
