#pragma once
// What a conversion has in hand while it works: the source and the output
// open, the lines not yet written and the scratch files. Whatever way it
// ends, its lines and its scratch files are put on disk first.

#include <initializer_list>
#include <span>

#include "core/program_state.hpp"
#include "fieldimport/conversion_frame.hpp"
#include "fieldimport/pts_output.hpp"
#include "fieldimport/scratch_cut.hpp"

namespace quorvel::fieldimport {

// Opens the output for appending (the source is open since it was asked
// for), and marks a scratch file that is the source itself.
pts_output open_conversion_files(program_state&, const conversion_names&,
                                 std::span<scratch_file* const> scratch);

// Writes the pending lines, closes the output and writes the used scratch
// files. After a failure the
// failure route follows whatever happens here, so then nothing of it fails.
void finish_conversion_files(program_state&, pts_output&, std::span<scratch_file* const> scratch);
void keep_what_was_done(program_state&, pts_output&, std::span<scratch_file* const> scratch);

}  // namespace quorvel::fieldimport
