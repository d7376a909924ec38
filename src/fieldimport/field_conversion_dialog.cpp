/*
 * Takes a field conversion from its prompts to the closing screen, while the convert callback does
 * the work. run_field_conversion_dialog is the loop: it asks for the names, shows the translating
 * screen, calls convert, then either ends on the done screen or reports the failure and starts
 * again from the first prompt. Failures arrive in two ways, thrown by the prompts or returned in
 * the outcome, and both end in the same report.
 */
#include "fieldimport/field_conversion_dialog.hpp"

#include <optional>

#include "dialog/routes.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"
#include "textio/text_files.hpp"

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
// The lengths are checked at build time because a blank too many or too few is hard to see in
// these literals.
static_assert(hyphens.size() == 56 && working_bar.size() == 80 && done_bar.size() == 80 &&
              done_keys.size() == 77);

// Each text begins with a blank because it is printed straight after the file's name. Without a
// default case, a compiler's switch warning can point to a refusal added later that has no words.
std::string_view words_of(output_refusal why) {
  switch (why) {
    case output_refusal::is_source: return " is the source file!";
    case output_refusal::is_work_file: return " is a work file of the translation!";
    case output_refusal::holds_lines: return " already exists!";
    case output_refusal::none: break;
  }
  return {};
}

}  // namespace

bool ask_conversion_files(dialog::program_state& state, const field_conversion_texts& texts,
                          std::span<const std::string_view> work_files,
                          field_conversion_names& names) {
  textio::set_colours(state, 0, 3);
  textio::print(state, {texts.source_heading, line_end});
  names.source = textio::ask_text(state, texts.source_prompt);
  if (names.source.empty()) return false;
  // A source that can't be opened leaves by an exception before the output is asked for. Its name
  // is already stored by then, so the report can show it.
  textio::open_input(state.disk, names.source);  // it must open; the conversion reads it again
  textio::print(state, {"File ", names.source, " found.", line_end});
  textio::print(state, {hyphens, line_end});
  for (;;) {
    textio::print(state, {texts.output_heading, line_end});
    names.output = textio::ask_text(state, texts.output_prompt);
    if (names.output.empty()) return false;
    const output_refusal why = refusal_of_output(state.disk, names, work_files);
    if (why == output_refusal::none) break;
    // Only the output is asked for again; the accepted source stands.
    textio::print(state, {"File ", names.output, words_of(why), line_end});
  }
  // Set before the conversion runs, so it keeps the new name even when the conversion then fails.
  state.current_pts_name = names.output;
  return true;
}

void show_translating_screen(dialog::program_state& state, const field_conversion_names& names) {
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

dialog::next_step show_done_screen(dialog::program_state& state,
                                   const field_conversion_names& names, std::string_view note) {
  textio::set_colours(state, 11, 3);
  textio::clear_screen(state);
  textio::set_colours(state, 8, 7);
  textio::print(state, {done_bar, line_end});
  textio::set_colours(state, 15, 8);
  textio::print(state, {done_keys, line_end});
  textio::set_colours(state, 11, 3);
  textio::print(state, {line_end});
  textio::print(state, {"   Done translating ", names.source, " to ", names.output});
  // The "Done" line is left without a line end, so the first of these two ends it and the second
  // leaves an empty row above the note.
  if (!note.empty()) textio::print(state, {line_end, line_end, note});
  for (;;) {
    std::optional<char> key = platform::wait_key(state.machine).ascii();
    // Keys that carry no character are passed over, as are letters other than the three below.
    if (!key) continue;
    switch (textio::lower_case(*key)) {
      case 'q':
        textio::set_colours(state, 7, 0);
        textio::clear_screen(state);
        return dialog::next_step::quit;
      case 'v': return dialog::next_step::plot_current_file;
      case 'm': return dialog::next_step::main_menu;
      default: break;
    }
  }
}

void report_conversion_failure(dialog::program_state& state, std::string_view source,
                               const textio::file_error& e) {
  // This branch prints the source name as typed, not the name held in the error. In the other
  // branch nothing separates the file's name from the failure words, so those must bring their own
  // blank.
  if (dialog::said_as_missing(e))
    textio::print(state, {source, " doesn't exist.", line_end});
  else
    textio::print(state, {e.file, dialog::failure_words(e), line_end});
}

// The convert callback has to return its file failures in the outcome: the try block covers the
// prompts alone, so an exception from convert leaves this function instead of leading to another
// round.
dialog::next_step run_field_conversion_dialog(
    dialog::program_state& state, const field_conversion_texts& texts,
    std::span<const std::string_view> work_files,
    const std::function<field_conversion_outcome(const field_conversion_names&)>& convert) {
  for (;;) {
    // Made anew each round, so a retry never reports the source of an earlier one, and declared
    // outside the try block because the report below still needs the name.
    field_conversion_names names;
    std::optional<textio::file_error> failure;
    try {
      if (!ask_conversion_files(state, texts, work_files, names))
        return dialog::next_step::main_menu;
    } catch (const textio::file_failure& f) {
      // Copied out because the exception ends with its handler, while the report is made after it.
      failure = f.error();
    }
    if (!failure) {
      show_translating_screen(state, names);
      platform::present(state.machine);  // in view while the conversion works
      field_conversion_outcome outcome = convert(names);
      if (!outcome.failure) return show_done_screen(state, names, outcome.note);
      failure = std::move(outcome.failure);
    }
    // Reached only with a failure set, by the handler or from the outcome, so the dereference has
    // a value. The loop then goes back to the first prompt.
    report_conversion_failure(state, names.source, *failure);
  }
}

}  // namespace quorvel::fieldimport
