#pragma once
// The temporaries of outputs not yet put in place, noted process-wide by the
// real file system, so that an end that runs no destructor (a signal that
// ends the command line, a fault such as SIGSEGV, std::terminate, exit(), a
// program that did not heed a signal) still takes them away: the old files
// stay as they were, and no hidden ".NAME.<random>.tmp" is left behind. As
// git's tempfile list, this is process-wide by nature: a signal handler has
// nothing else to reach.
//
//   ".SITE.H48.k3x9q2mf7a1c.tmp" noted, then created  (open with O_EXCL)
//   renamed to SITE.H48, removed                       -> forgotten
//   SIGTERM meanwhile                                   -> unlinked from the handler
//
// A temporary is noted before it exists, so there is no moment when it is
// there and not noted; the list grows with the outputs open at once (the
// command line's 256 conversions hold up to three each).

#include <signal.h>

#include <filesystem>

namespace quorvel::platform {

// The making of one temporary: while it lives, the signals that end the
// program from outside are held back in this thread, and an end from a
// handler in another thread waits for it, so that the temporary made is
// noted before the handler looks. refused() is true when the program is
// ending already: nothing may be made then.
class temporary_creation {
 public:
  temporary_creation();
  ~temporary_creation();
  temporary_creation(const temporary_creation&) = delete;
  temporary_creation& operator=(const temporary_creation&) = delete;
  bool refused() const { return refused_; }

 private:
  bool refused_ = false;
  bool counted_ = false;
  sigset_t saved_mask_{};  // the thread's own, given back
};

// Before creating it (inside a temporary_creation). A path that cannot be
// made absolute is not noted: its owner still removes it on every ordinary
// way out.
void note_temporary(const std::filesystem::path&);
// Once it is renamed or removed, or could not be made.
void forget_temporary(const std::filesystem::path&);
// Unlinks every temporary still noted. Async-signal-safe: unlink alone, on
// buffers filled before.
void remove_noted_temporaries() noexcept;
// The same as the last thing the process does, from a signal handler: no
// temporary is made any more, one being made in another thread is waited
// for (a moment at most), then every noted one is unlinked.
void remove_noted_temporaries_for_good() noexcept;

}  // namespace quorvel::platform
