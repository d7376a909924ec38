#pragma once
// Numbers as text, in the program's exact forms. The precision of a value is
// its C++ type: std::int16_t is integer, float is single, double is double.
//
//   format_number(5000.0f)            -> " 5000"
//   format_number(-0.25f)             -> "-.25"
//   format_number(12345678.0f)        -> " 1.234568E+07"
//   format_number(1e16)               -> " 1D+16"
//   format_printed(std::int16_t(7))   -> " 7 "
//   format_fixed(4000.1f, pts_picture) -> "     4000.1001"
//   format_fixed_text("ABCD", 2)      -> "AB"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::textio {

enum class precision { integer, single, double_ };

// The decimal digits of a whole number at p, the end returned: 1234 ->
// "1234". What the writers of the formats lay their numbers out from.
char* write_whole_number(char* p, unsigned long long);

// Sign, significant digits without trailing zeros, and exponent k, so that
// the magnitude is 0.d1...dn x 10^k. Zero: blank sign, "0", k = 0.
struct digit_form {
  char sign = ' ';
  char digits[20] = {'0'};
  int count = 1;
  int exponent = 0;
};

// The exact binary value rounded to 16 significant digits, halves up.
digit_form make_digit_form(double value);

// No allocation: the text is written at out, which must hold
// max_number_text characters; the length is returned.
inline constexpr std::size_t max_number_text = 32;
std::size_t format_number_to(char* out, double value);
std::size_t format_number_to(char* out, float value);
std::size_t format_number_to(char* out, std::int16_t value);

std::string format_number(double value);
std::string format_number(float value);
std::string format_number(std::int16_t value);
std::string format_printed(double value);
std::string format_printed(float value);
std::string format_printed(std::int16_t value);

// A number picture: a "#" integer positions, ".", b "#" decimal positions.
struct number_picture {
  int integer_positions;
  int decimal_positions;
};
inline constexpr number_picture pts_picture{9, 4};  // "#########.####"

std::string format_fixed(double value, number_picture picture);
std::string format_fixed(float value, number_picture picture);
std::string format_fixed(std::int16_t value, number_picture picture);
// A text picture "\  \" of width w: the first w characters, blank-filled.
std::string format_fixed_text(std::string_view text, int width);

}  // namespace quorvel::textio
