#pragma once
// The date and time texts of the stakeout report: "03-07-1998", "14:05:09".

#include <string>

namespace quorvel::textio {

struct io_state;

std::string current_date_text(io_state&);
// Seconds rounded by the hundredths, a carry passing into minutes and hours.
std::string current_time_text(io_state&);

}  // namespace quorvel::textio
