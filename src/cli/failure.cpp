#include "cli/failure.hpp"

#include <ostream>

namespace quorvel::cli {

failure file_failed(const textio::file_error& e) { return {e, {}, status_file_failed}; }

failure refused(std::string message, int status) { return {{}, std::move(message), status}; }

std::string failure_text(const failure& f) {
  if (!f.file) return f.message;
  return f.file->file + ": " + textio::reason_words(*f.file);
}

void say(std::ostream& err, const failure& f) { err << "quorvel: " << failure_text(f) << '\n'; }

}  // namespace quorvel::cli
