#pragma once
// The one error type of the text conventions. Each operation arms its route
// by catching it; the message is the system's exact text.

#include <stdexcept>
#include <string_view>

namespace quorvel::textio {

enum class error_kind {
  input_past_end,     // "Input past end of file"
  file_not_found,     // "File not found"
  file_already_open,  // "File already open"
  bad_record_number,  // "Bad record number"
  overflow,           // "Overflow"
  type_mismatch,      // "Type mismatch"
  bad_file_name,      // "Bad file name": empty or unusable name
  path_not_found,     // "Path not found": the folder of the name is missing
  access_denied,      // "Path/File access error": refused, a folder, read-only
  device_io,          // "Device I/O error": a read or write that failed
  illegal_function_call,  // "Illegal function call": a cut of negative length
};

std::string_view error_message(error_kind);

class basic_error : public std::runtime_error {
 public:
  explicit basic_error(error_kind kind);
  error_kind kind() const { return kind_; }

 private:
  error_kind kind_;
};

}  // namespace quorvel::textio
