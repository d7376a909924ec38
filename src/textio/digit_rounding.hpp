#pragma once
// Rounding a digit form to fewer significant digits, shared by the
// formatters of this folder.

#include "textio/number_format.hpp"

namespace quorvel::textio {

// Keeps the first `keep` digits (keep >= 1); a first dropped digit of 5 or
// more adds one to the last kept digit, carrying to the left. Nines that
// overflow are dropped; a carry out of the first digit leaves "1" and raises
// the exponent. Trailing zeros are removed again.
//   0.12349 x 10^0, keep 4 -> 0.1235      0.9996 x 10^3, keep 3 -> 0.1 x 10^4
void round_digit_form(digit_form& form, int keep);

}  // namespace quorvel::textio
