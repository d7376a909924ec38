#pragma once
// What every job shares: the work of an operation apart from its dialog.
//
// A job takes what the dialog asked (names, scale, beginning number, ...)
// and a disk, does the work and returns what happened; it reads no key and
// touches no screen. It tells what it does through a listener: the menu's
// dialog shows it as the screens always have, the command line otherwise.
//
//   hp48::listing_result r = hp48::write_hp48_listing(disk, "site.pts", "SITE.H48", listener);
//   if (r.failure) ... textio::failure_sentence(*r.failure) ...

#include <cstdint>
#include <optional>

#include "textio/file_error.hpp"
#include "textio/text_files.hpp"

namespace quorvel::core {

class job_listener {
 public:
  virtual ~job_listener() = default;
  // Called every few thousand records: done of total bytes of the source
  // while it is read, of the points or lines of a later step (the drawing of
  // a plot, the writing of sorted points). Every long job calls it often
  // enough that a listener hears from it every few milliseconds, and may
  // stop the job here by throwing: the job's outputs are then completed or
  // discarded by their owners as the exception passes.
  virtual void progress(std::uint64_t /*done*/, std::uint64_t /*total*/) {}
};

// How a conversion's output ends after a failure: a source that could not
// be read through keeps what was written of a new output, which is put in
// place; an output that would take the place of a file that holds something
// is dropped, that file kept as it was (kept_file names it), and so is an
// output that failed itself. Gives the failure to tell: the output's own
// when putting it in place failed too.
textio::file_error end_output_after(textio::output_file&, const textio::file_error&);
// The first step of that end, for outputs that end in their own way (a
// drawing gets its end lines): a source that could not be read through
// drops an output that would replace a file that holds something, and the
// failure to tell names the file kept. Nothing when the output stays.
std::optional<textio::file_error> drop_replacing_output_after(textio::output_file&,
                                                              const textio::file_error&);
// The same for a work file of the program's own (ordersrc2): it holds
// nothing of the user's, and keeps what was written whatever it replaces.
textio::file_error end_work_file_after(textio::output_file&, const textio::file_error&);

}  // namespace quorvel::core
