#pragma once
// The frame both field converters run in: the two file prompts with their
// checks, the "Translating" screen, the "Done translating" screen with
// [V]iew, [M]ain Menu and [Q]uit, and the failure route that names the
// source and starts the converter again.

#include <span>
#include <string>
#include <string_view>

#include "core/program_state.hpp"
#include "core/restart.hpp"

namespace quorvel::fieldimport {

// The converters' file numbers.
inline constexpr int source_file = 1;
inline constexpr int output_file = 2;

struct conversion_texts {
  std::string_view source_heading;
  std::string_view source_prompt;
  std::string_view output_heading;
  std::string_view output_prompt;
};

inline constexpr conversion_texts sdr33_texts{
    "Enter the name of your .RAW file,", "(include the extension): ",
    "Now enter a name for the `.pts' file,", "(extension optional): "};
inline constexpr conversion_texts crd_texts{
    "Enter the name of your .crd file,", "(include the extension): ",
    "Now enter a name for the '.pts' file", "(extension optional): "};

struct conversion_names {
  std::string source;  // as typed; set as soon as it is typed, for the failure route
  std::string output;  // as typed, no extension added
};

// Asks for the source (which must open, and stays open as source_file) and
// the output. An output of two or
// more lines, the source itself or one of the converter's work files is
// refused with a message and asked again; an output of 0 or 1 lines is
// created when missing and later appended to. False for an empty answer:
// back to the main menu.
bool ask_conversion_files(program_state&, const conversion_texts&,
                          std::span<const std::string_view> work_files, conversion_names&);
void show_translating_screen(program_state&, const conversion_names&);
// Closes every file, shows the screen (with the note on row 6 when there is
// one) and waits for V, M or Q.
next_step show_done_screen(program_state&, const conversion_names&, std::string_view note = {});

// The failure route: the source name and " doesn't exist." at the cursor;
// a failure that is no missing or short file says what happened to which
// file instead ("out.pts cannot be written: disk full.").
void report_conversion_failure(program_state&, std::string_view source,
                               const textio::basic_error&);

// True when the two names lead to one file: the same name ignoring case,
// or two names of one existing file.
bool same_file(std::string_view a, std::string_view b);

// Runs convert(names) until it ends with a step; after any failure of its
// files or records the failure route is shown and the converter starts
// again from its first prompt.
template <class Convert>
next_step run_conversion(program_state& state, Convert&& convert) {
  conversion_names names;
  return core::restart_after_failure(
      state,
      [&] {
        names = {};
        return convert(names);
      },
      [&](const textio::basic_error& e) { report_conversion_failure(state, names.source, e); });
}

}  // namespace quorvel::fieldimport
