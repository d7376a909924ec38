/*
 * Builds the kinds of failure and words them, a file_error taking precedence over the message.
 */
#include "core/failure.hpp"

namespace quorvel::core {

failure file_failed(textio::file_error e) { return {std::move(e), {}, false}; }

failure usage_failure(std::string message) { return {{}, std::move(message), true}; }

failure refused(std::string message) { return {{}, std::move(message), false}; }

// A file name already set stays; refused("polar: Overflow") named after "a.sdr" becomes "a.sdr:
// polar: Overflow".
failure named_after(failure f, std::string_view source) {
  if (!f.file)
    f.message = std::string(source) + ": " + f.message;
  else if (f.file->file.empty())
    f.file->file = source;
  return f;
}

std::string failure_words(const failure& f) {
  return f.file ? textio::reason_words(*f.file) : f.message;
}

}  // namespace quorvel::core
