/*
 * Turns an error kind into its fixed message, which basic_error hands to runtime_error so that
 * what() and kind() agree.
 */
#include "textio/errors.hpp"

#include <string>

namespace quorvel::textio {

std::string_view error_message(error_kind kind) {
  switch (kind) {
    case error_kind::input_past_end: return "Input past end of file";
    case error_kind::bad_record_number: return "Bad record number";
    case error_kind::overflow: return "Overflow";
    case error_kind::type_mismatch: return "Type mismatch";
    case error_kind::illegal_function_call: return "Illegal function call";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown error";
}

basic_error::basic_error(error_kind kind)
    : std::runtime_error(std::string(error_message(kind))), kind_(kind) {}

}  // namespace quorvel::textio
