/*
 * Turns file failures into words and shows them on a cleared screen, after which the operation
 * goes to the main menu. The report functions all end in show_route, which holds the layout and
 * waits for the key. The wording functions only build text, so a dialog with its own layout, such
 * as the drafting, can print the same words elsewhere.
 */
#include "dialog/routes.hpp"

#include <optional>

#include "platform/dos_names.hpp"
#include "textio/print.hpp"

namespace quorvel::dialog {

using textio::line_end;

namespace {

// Shared by show_route and kept_sentence so that both say it alike; the leading space separates it
// from the file name.
constexpr std::string_view kept_words = " is kept as it was.";

// The row after the message says the file of the user's that the failed
// output would have replaced, kept as it was.
next_step show_route(program_state& state, std::string_view name, std::string_view words,
                     std::string_view kept = {}) {
  textio::clear_screen(state);
  textio::print(state, {line_end, line_end, line_end, line_end});
  textio::print(state, {"                        ", name, words, line_end});
  // Either branch prints one line, so the key prompt stays on row 7 with or without a kept file.
  if (kept.empty())
    textio::print(state, {line_end});
  else
    textio::print(state, {"                        ", kept, kept_words, line_end});
  textio::print(state, {"                              Press any key", line_end});
  platform::wait_key(state.machine);
  return next_step::main_menu;
}

}  // namespace

bool said_as_missing(const textio::file_error& e) { return e.cause == textio::file_cause::missing; }

std::string failure_words(const textio::file_error& e) {
  // The full stop is added here, so the reason has to come without one.
  return textio::reason_after_name(e) + ".";
}

next_step report_file_failure(program_state& state, std::string_view typed_name,
                              const textio::file_error& e) {
  // A missing file is named as the user typed it; other failures name e.file, which may be the
  // output instead of the source.
  if (said_as_missing(e)) return report_missing_file(state, typed_name);
  return show_route(state, e.file, failure_words(e), e.kept_file);
}

next_step report_missing_file(program_state& state, std::string_view typed_name) {
  return show_route(state, typed_name, " does not exist.");
}

std::string kept_sentence(const textio::file_error& e) {
  return e.kept_file.empty() ? std::string() : e.kept_file + std::string(kept_words);
}

std::optional<textio::file_error> unnamed_output(std::string_view typed_name) {
  if (platform::has_base_name(typed_name)) return std::nullopt;
  return textio::file_error{std::string(typed_name), textio::file_step::create,
                            textio::file_cause::bad_name, "gives the output no name"};
}

next_step back_to_main_menu(program_state& state) {
  textio::set_colours(state, 7, 8);
  textio::clear_screen(state);
  return next_step::main_menu;
}

next_step report_file_problem(program_state& state, std::string_view name,
                              std::string_view what_happened) {
  return show_route(state, name, what_happened);
}

}  // namespace quorvel::dialog
