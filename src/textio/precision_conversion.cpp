// Storing a value in a lower precision: to integer and to single.

#include <cmath>

#include "textio/errors.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::textio {

std::int16_t to_integer(double value) {
  if (!(value > -32768.5 && value < 32767.5)) {
    // -32768.5 goes to the even -32768; NaN fails here too.
    if (value != -32768.5) throw basic_error(error_kind::overflow);
    return -32768;
  }
  // Halfway goes to the even neighbour: 2.5 -> 2, 3.5 -> 4, -0.5 -> 0.
  double whole = std::floor(value);
  const double rest = value - whole;  // exact for values of this size
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  return static_cast<std::int16_t>(whole);
}

float to_single(double value) {
  // Values from the midpoint between the largest single and 2^128 on round
  // to infinity (the largest single's last bit is odd).
  constexpr double single_limit = 0x1.ffffffp127;
  if (std::isnan(value)) return static_cast<float>(value);
  if (!(std::fabs(value) < single_limit)) throw basic_error(error_kind::overflow);
  return static_cast<float>(value);
}

}  // namespace quorvel::textio
