#pragma once
// Text to numbers, as typed answers and file fields are read.
//
//   "  5000.25" -> 5000.25      "1,2"   -> 1 (stops at ",")
//   "12 34"     -> 1234         "- 5"   -> -5
//   "1.5D3"     -> 1500         "2E"    -> 2
//   "1.2.3"     -> 1.2          "abc"   -> 0
//   "&H1F"      -> 31           "&HFFFF" -> -1
//   "12%"       -> 12           "12.5%" -> type mismatch error
//   "1E999"     -> overflow error

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvel::textio {

struct parsed_number {
  double value = 0;
  std::size_t consumed = 0;  // characters taken, leading blanks and a type mark included
};

// Reads the leading number of the text. Throws basic_error (overflow, type
// mismatch); text that is no number gives 0 with nothing consumed but
// leading blanks.
parsed_number parse_number_prefix(std::string_view text);
double parse_number(std::string_view text);
// The same reading without its shortcuts (the plain decimal scan, the exact
// conversion of short numbers): the reference that they must agree with,
// bit for bit. Exposed for tests.
parsed_number parse_number_prefix_in_full(std::string_view text);

// Conversions to the lower precisions (throw basic_error overflow).
std::int16_t to_integer(double value);  // nearest, halves to even
float to_single(double value);          // nearest single, halves to even

}  // namespace quorvel::textio
