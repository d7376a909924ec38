#pragma once
// The temporaries of outputs not yet put in place, noted process-wide by the
// real file system, so that an end that runs no destructor (a fault such as
// SIGSEGV, std::terminate, exit(), a program that did not heed a signal)
// still takes them away: the old files stay as they were, and no hidden
// ".NAME.<pid>.tmp" is left behind. As git's tempfile list, this is
// process-wide by nature: a signal handler has nothing else to reach.
//
//   ".SITE.H48.4242.tmp" created  -> noted
//   renamed to SITE.H48, removed  -> forgotten
//   SIGSEGV meanwhile             -> unlinked from the handler

#include <filesystem>

namespace quorvel::platform {

// After creating it. A path too long for a slot, or one more than the
// slots hold (outputs open at once are few), is not noted: its owner still
// removes it on every ordinary way out.
void note_temporary(const std::filesystem::path&);
// Once it is renamed or removed.
void forget_temporary(const std::filesystem::path&);
// Unlinks every temporary still noted. Async-signal-safe: unlink alone, on
// buffers filled before.
void remove_noted_temporaries() noexcept;

}  // namespace quorvel::platform
