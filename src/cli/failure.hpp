#pragma once
// Why the command line did not do what it was asked (core/failure.hpp), as
// one message line on standard error, and the status it ends with:
//
//   file_failed({"site.pts", read, permission})  "quorvel: site.pts: cannot be read: permission
//                                                denied" (status 1)
//   usage_failure("convert: name a source")      "quorvel: convert: name a source" (status 2)
//   refused("polar: Overflow")                   "quorvel: polar: Overflow" (status 1)

#include <iosfwd>
#include <string>
#include <string_view>

#include "cli/environment.hpp"
#include "core/failure.hpp"
#include "textio/file_error.hpp"

namespace quorvel::cli {

using core::failure;
using core::file_failed;
using core::refused;
using core::usage_failure;

// status_usage for a usage failure, else status_file_failed.
int exit_status(const failure&);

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
