/*
 * Gives an error kind its fixed message and builds the exception on it; what() carries that
 * message alone, with file name and reason kept in separate fields.
 */
#include "textio/errors.hpp"

namespace quorvel::textio {

std::string_view error_message(error_kind kind) {
  switch (kind) {
    case error_kind::input_past_end: return "Input past end of file";
    case error_kind::file_not_found: return "File not found";
    case error_kind::file_already_open: return "File already open";
    case error_kind::bad_record_number: return "Bad record number";
    case error_kind::overflow: return "Overflow";
    case error_kind::type_mismatch: return "Type mismatch";
    case error_kind::bad_file_name: return "Bad file name";
    case error_kind::path_not_found: return "Path not found";
    case error_kind::access_denied: return "Path/File access error";
    case error_kind::device_io: return "Device I/O error";
    case error_kind::illegal_function_call: return "Illegal function call";
    case error_kind::disk_full: return "Disk full";
    case error_kind::same_file: return "Same file as the source";
  }
  // Reached by a value outside the enumerators; without a default label above, compilers can warn
  // about a kind lacking its case.
  return "Unknown error";
}

basic_error::basic_error(error_kind kind)
    : std::runtime_error(std::string(error_message(kind))), kind_(kind) {}

// Both views are copied into strings, so their text need only outlive the constructor call.
basic_error::basic_error(error_kind kind, std::string_view file_name, std::string_view reason)
    : std::runtime_error(std::string(error_message(kind))),
      kind_(kind),
      file_name_(file_name),
      reason_(reason) {}

}  // namespace quorvel::textio
