/*
 * Takes one conversion from the name questions to the closing screen, handing the source line by
 * line to convert_sdr33_line. One sdr33_run lives through the whole loop and carries the layout,
 * the point counter and the previous observation, so lines must go through in file order. A textio
 * error still runs keep_what_was_done, then leaves convert as the same exception.
 */
#include "fieldimport/sdr33_to_pts.hpp"

#include "fieldimport/conversion_files.hpp"
#include "fieldimport/sdr33_records.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"

namespace quorvel::fieldimport {

namespace {

constexpr std::string_view work_files[] = {"test0"};

next_step convert(program_state& state, conversion_names& names) {
  if (!ask_conversion_files(state, sdr33_texts, work_files, names)) return next_step::main_menu;
  show_translating_screen(state, names);
  scratch_file test0{.name = "test0"};
  scratch_file* const scratch[] = {&test0};
  pts_output out = open_conversion_files(state, names, scratch);
  sdr33_run run{.state = state, .test0 = test0, .out = out};
  try {
    while (!textio::at_end_of_file(state, source_file))
      convert_sdr33_line(run, textio::read_line(state, source_file));
    finish_conversion_files(state, out, scratch);
  } catch (const textio::basic_error&) {
    keep_what_was_done(state, out, scratch);
    throw;
  }
  // The note depends on records found, not on points written.
  return show_done_screen(state, names, run.records_found == 0 ? no_records_note : "");
}

}  // namespace

next_step convert_sdr33_to_pts(program_state& state) {
  return run_conversion(state, [&](conversion_names& names) { return convert(state, names); });
}

}  // namespace quorvel::fieldimport
