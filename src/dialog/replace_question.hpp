#pragma once
// The question an operation asks before it replaces files of the user's,
// once, on the row after its last prompt (where the cursor stands, or a
// row of its own where the dialog has placed the cursor since):
//
//    site.pts already exists.  Replace it? (Y/N)
//    site.pts, site.TXT and 1site.DXF already exist.  Replace them? (Y/N)
//
// Y answers yes: the screen is put back as it was before the question, so
// the operation goes on as if it had not been asked. N, Esc and Enter
// answer no, and the operation writes nothing; other keys are not taken.
// The names are the files as they stand on disk (textio::files_to_replace).

#include <span>
#include <string>

#include "dialog/program_state.hpp"

namespace quorvel::dialog {

// True when there is nothing to ask about, or the answer is yes. The
// question stands at the cursor, or from column 1 of the row when one is
// given.
bool may_replace(program_state&, std::span<const std::string> names, int row = 0);

}  // namespace quorvel::dialog
