#pragma once
// The error of a value that BASIC's own conversions refuse: a number too
// large for its precision, a text that is no number, a cut of negative
// length, a point number below 1. It is no failure of the program by
// itself: the reader of a record makes it the record's file_error
// (bad_record at its line, textio/file_error.hpp), a prompt asks again,
// and the stakeout's computation shows its message as the screen always
// did ("Overflow").

#include <stdexcept>
#include <string_view>

namespace quorvel::textio {

enum class error_kind {
  input_past_end,         // "Input past end of file": a scratch piece read back runs short
  bad_record_number,      // "Bad record number": a point number below 1
  overflow,               // "Overflow"
  type_mismatch,          // "Type mismatch"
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
