#pragma once
// Why the command line did not do what it was asked, as one message line on
// standard error, and the status it ends with:
//
//   file_failed({"site.pts", read, permission})  "quorvel: site.pts: cannot be read: permission
//                                                denied" (status 1)
//   usage_failure("convert: name a source")      "quorvel: convert: name a source" (status 2)
//   refused("polar: Overflow")                   "quorvel: polar: Overflow" (status 1)
//
// What failed of a file, or of a record of it, is the file's file_error,
// worded by reason_words, the one wording of the program's file errors
// (README, "Errors"); a request that cannot be done as asked is a usage
// failure; what is neither (a value that cannot be computed, an error that
// nothing else names) is its message.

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
failure usage_failure(std::string message);
failure refused(std::string message);

// The file_errors that the command line itself finds.
// "site.pts: already exists; --overwrite replaces it"
textio::file_error already_there(std::string_view output);
// "not enough memory to read big.pts"
textio::file_error out_of_memory_reading(std::string_view source);
// "standard output: cannot be written"
textio::file_error standard_output_failure();

// "site.pts: cannot be read: permission denied", without "quorvel: ".
std::string failure_text(const failure&);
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
