#pragma once
// The one error type of the text conventions. Each operation arms its route
// by catching it; the message is the system's exact text.
//
// A failure of a file also names the file (as given to open_file) and says
// what happened to it, as a phrase that follows the name:
//   "JOB.H48" "is a folder"       "RSO.sav" "cannot be written: disk full"

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel::textio {

enum class error_kind {
  input_past_end,         // "Input past end of file"
  file_not_found,         // "File not found"
  file_already_open,      // "File already open"
  bad_record_number,      // "Bad record number"
  overflow,               // "Overflow"
  type_mismatch,          // "Type mismatch"
  bad_file_name,          // "Bad file name": empty or unusable name
  path_not_found,         // "Path not found": the folder of the name is missing
  access_denied,          // "Path/File access error": refused, a folder, read-only
  device_io,              // "Device I/O error": a read or write that failed
  illegal_function_call,  // "Illegal function call": a cut of negative length
  disk_full,              // "Disk full": no room left (ENOSPC, EDQUOT)
  same_file,              // "Same file as the source": an output that is an open input
};

std::string_view error_message(error_kind);

class basic_error : public std::runtime_error {
 public:
  explicit basic_error(error_kind kind);
  // A failure of the named file, with what happened ("is a folder").
  basic_error(error_kind kind, std::string_view file_name, std::string_view reason);
  error_kind kind() const { return kind_; }
  const std::string& file_name() const { return file_name_; }  // empty when not of a file
  const std::string& reason() const { return reason_; }        // empty when not of a file

 private:
  error_kind kind_;
  std::string file_name_, reason_;
};

}  // namespace quorvel::textio
