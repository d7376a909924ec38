/*
 * Opens the output of a conversion for appending and brings it and the scratch files to disk at
 * the end. open_conversion_files comes first; finish_conversion_files lets errors through, while
 * keep_what_was_done saves as much as it can.
 */
#include "fieldimport/conversion_files.hpp"

#include "textio/errors.hpp"
#include "textio/files.hpp"

namespace quorvel::fieldimport {

pts_output open_conversion_files(program_state& state, const conversion_names& names,
                                 std::span<scratch_file* const> scratch) {
  for (scratch_file* s : scratch) s->is_source = same_file(names.source, s->name);
  textio::open_file(state, names.output, output_file, textio::file_mode::append);
  return pts_output{&state, output_file, {}};
}

void finish_conversion_files(program_state& state, pts_output& out,
                             std::span<scratch_file* const> scratch) {
  // Lines still held in out must be written while its file number is open.
  write_pending(out);
  textio::close_file(state, out.file_number);  // the output is whole before "Done" shows
  for (const scratch_file* s : scratch) save_scratch_file(state, *s);
}

void keep_what_was_done(program_state& state, pts_output& out,
                        std::span<scratch_file* const> scratch) {
  try {
    write_pending(out);
  } catch (const textio::basic_error&) {
  }
  for (const scratch_file* s : scratch) {
    try {
      save_scratch_file(state, *s);
    } catch (const textio::basic_error&) {
      // The scratch files share this number, so it is freed before the next one is saved.
      textio::close_file(state, scratch_file_number);
    }
  }
}

}  // namespace quorvel::fieldimport
