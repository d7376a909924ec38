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
#include <string_view>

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
// "not enough memory to read big.pts": a file larger than the memory the
// process may have, read or converted.
std::string not_enough_memory(std::string_view file);
// The message line on err, its names (and whatever of a file it quotes)
// made printable: see printable.
void say(std::ostream& err, const failure&);

// A text for a terminal: each control character, and each byte that is no
// part of a UTF-8 character, escaped as ls -b escapes a name's (\a \b \t
// \n \v \f \r, others as three octal digits, a backslash doubled), so that
// no name can move the cursor, retitle the window or clear the screen;
// blanks and every other character as they are.
//   "out/evil\x1b[2J.pts"  ->  "out/evil\033[2J.pts"
std::string printable(std::string_view text);

}  // namespace quorvel::cli
