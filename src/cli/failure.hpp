#pragma once
// Why a file of the command line was not converted, as one message line on
// standard error:
//
//   {file_error{"site.pts", read, permission}}   "quorvel: site.pts: cannot be read: permission
//   denied"
//   {{}, "job.sdr: holds no SDR33 record"}       "quorvel: job.sdr: holds no SDR33 record"
//
// A file's own failure is worded by reason_words, the one wording of the
// program's file errors; what is no failure of a file (a kind that cannot
// be told, a coordinate system PROJ does not know) is its message.

#include <iosfwd>
#include <optional>
#include <string>

#include "cli/environment.hpp"
#include "textio/file_error.hpp"

namespace quorvel::cli {

struct failure {
  std::optional<textio::file_error> file;
  std::string message;  // without a file's failure: the whole message
  int status = status_file_failed;
};

failure file_failed(const textio::file_error&);
failure refused(std::string message, int status = status_file_failed);

// "site.pts: cannot be read: permission denied", without "quorvel: ".
std::string failure_text(const failure&);
void say(std::ostream& err, const failure&);

}  // namespace quorvel::cli
