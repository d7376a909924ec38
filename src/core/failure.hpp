#pragma once
// The one error model: what a job, a reader, a writer or a command gives
// when it did not do what it was asked.
//
//   file_failed({"site.pts", read, permission})  what failed of a file or of a record in it:
//                                                the file's file_error, worded by reason_words
//   usage_failure("name a source")               a request that cannot be done as asked
//                                                (the command line's status 2)
//   refused("polar: Overflow")                   neither: a value that cannot be computed,
//                                                an error that nothing else names
//
// A reader does not know the name its source is shown by: the file_error of
// its refusal names no file until its caller gives it one (named_after).
// What ends a dialog or the program early (dialog::route_exit,
// platform::program_exit) is control flow, no failure.

#include <optional>
#include <string>
#include <string_view>

#include "textio/file_error.hpp"

namespace quorvel::core {

struct failure {
  std::optional<textio::file_error> file;
  std::string message;  // without a file's failure: the whole message
  bool usage = false;
  bool operator==(const failure&) const = default;
};

failure file_failed(textio::file_error);
failure usage_failure(std::string message);
failure refused(std::string message);

// The failure as it is said after the source's name: a file_error of no
// file then names it; a message follows "source: ".
failure named_after(failure, std::string_view source);

// The words after the file's name, or the message.
std::string failure_words(const failure&);

}  // namespace quorvel::core
