#pragma once
// Typed answers and file fields, split and checked as the system does.
//
// Keyboard, one text field: "  site.pts  " gives "site.pts"; a,b is refused
// with "Redo from start"; "a,b" between double quotes gives a,b.
// Keyboard, one integer field: "12" gives 12, "" gives 0, "12 34" gives 1234,
// "12x" is refused, "99999" shows "Overflow" then "Redo from start".

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvel::textio {

struct io_state;
class input_text;

enum class field_kind { text, integer, single, double_ };
using field_value = std::variant<std::string, std::int16_t, float, double>;

// Prints the prompt (and "? " when asked), reads a line with the line
// editor and asks again until the answer fits the fields.
std::vector<field_value> read_fields(io_state&, std::string_view prompt, bool question_mark,
                                     std::initializer_list<field_kind> kinds);
std::string ask_text(io_state&, std::string_view prompt, bool question_mark = false);
std::int16_t ask_integer(io_state&, std::string_view prompt, bool question_mark = false);
float ask_single(io_state&, std::string_view prompt, bool question_mark = false);
double ask_double(io_state&, std::string_view prompt, bool question_mark = false);

// One field from an input text, read on from where the last read stopped;
// a record is a run of these calls. A field that is no number, or a
// number too large for its precision, fails as a record that cannot be read
// (file_failure, bad_record, with its line); reading past the end as
// ends_too_soon. The position moves past the field either way.
std::string read_text_field(input_text&);
std::int16_t read_integer_field(input_text&);
float read_single_field(input_text&);
double read_double_field(input_text&);
std::string read_text_field_in_full(input_text&);
double read_double_field_in_full(input_text&);
// (The _in_full forms take the general route alone, which every field can
// take: the reference that the direct reading of plain fields must agree
// with. Exposed for tests.)

// Splits a typed line by the fields; throws basic_error for a conversion
// error and gives false for an answer that does not fit. Exposed for tests.
bool split_answer(std::string_view line, std::initializer_list<field_kind> kinds,
                  std::vector<field_value>& values);

}  // namespace quorvel::textio
