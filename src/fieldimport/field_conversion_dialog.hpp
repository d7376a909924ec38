#pragma once
// The frame both field converters run in: the two file prompts with their
// checks, the "Translating" screen, the "Done translating" screen with
// [V]iew, [M]ain Menu and [Q]uit, and the failure route that names the
// source and starts the converter again.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dialog/program_state.hpp"
#include "fieldimport/field_conversion_job.hpp"
#include "textio/file_error.hpp"

namespace quorvel::fieldimport {

struct field_conversion_texts {
  std::string_view source_heading;
  std::string_view source_prompt;
  std::string_view output_heading;
  std::string_view output_prompt;
};

inline constexpr field_conversion_texts sdr33_texts{
    "Enter the name of your .RAW file,",
    "(include the extension): ", "Now enter a name for the `.pts' file,", "(extension optional): "};
inline constexpr field_conversion_texts crd_texts{
    "Enter the name of your .crd file,",
    "(include the extension): ", "Now enter a name for the '.pts' file", "(extension optional): "};

// Asks for the source, which must open, and the output. An output that
// refusal_of_output refuses (two or more lines, the source itself, one of
// the converter's work files) is named with why and asked again; an output
// of 0 or 1 lines is created when missing and later appended to. False for
// an empty answer: back to the main menu. A source or output that cannot be
// used throws file_failure, for the failure route.
bool ask_conversion_files(dialog::program_state&, const field_conversion_texts&,
                          std::span<const std::string_view> work_files, field_conversion_names&);
void show_translating_screen(dialog::program_state&, const field_conversion_names&);
// Shows the screen (with the note on row 6 when there is one) and waits for
// V, M or Q.
dialog::next_step show_done_screen(dialog::program_state&, const field_conversion_names&,
                                   std::string_view note = {});

// The failure route: the source name and " doesn't exist." at the cursor
// when it is missing; any other failure says what happened to which file
// ("out.pts cannot be written: disk full.", "test0 is the same file as the
// source TEST0." for a source that is a work file).
void report_conversion_failure(dialog::program_state&, std::string_view source,
                               const textio::file_error&);

// What a conversion tells the frame: its failure, or the note of its
// "Done translating" screen.
struct field_conversion_outcome {
  std::optional<textio::file_error> failure;
  std::string_view note;
};

// A converter's dialog: the prompts, the "Translating" screen, the
// conversion, the "Done translating" screen; after any failure the failure
// route, and the converter again from its first prompt.
dialog::next_step run_field_conversion_dialog(
    dialog::program_state&, const field_conversion_texts&,
    std::span<const std::string_view> work_files,
    const std::function<field_conversion_outcome(const field_conversion_names&)>& convert);

}  // namespace quorvel::fieldimport
