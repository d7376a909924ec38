#pragma once
// The date and time texts of the stakeout report, from a reading of the
// clock: 1998-03-07 14:05:09.00 -> "03-07-1998", "14:05:09".

#include <string>

#include "platform/backend.hpp"

namespace quorvel::textio {

std::string current_date_text(const platform::clock_reading&);
// Seconds rounded by the hundredths, a carry passing into minutes and hours.
std::string current_time_text(const platform::clock_reading&);

}  // namespace quorvel::textio
