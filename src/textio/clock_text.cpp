/*
 * Turns the fields of a clock reading into fixed-width date and time texts, padding each number
 * with zeros.
 */
#include "textio/clock_text.hpp"

#include <cstdio>

namespace quorvel::textio {

namespace {

std::string two_digits(int v) {
  char buffer[4];
  std::snprintf(buffer, sizeof buffer, "%02d", v % 100);
  return buffer;
}

}  // namespace

std::string current_date_text(const platform::clock_reading& t) {
  char year[8];
  std::snprintf(year, sizeof year, "%04d", t.year % 10000);
  return two_digits(t.month) + "-" + two_digits(t.day) + "-" + year;
}

std::string current_time_text(const platform::clock_reading& t) {
  int seconds = t.hour * 3600 + t.minute * 60 + t.second + (t.hundredths >= 50 ? 1 : 0);
  // Wraps at midnight: 23:59:59.50 gives 86399 + 1 = 86400, which becomes 0 and shows as
  // "00:00:00".
  seconds %= 24 * 3600;
  return two_digits(seconds / 3600) + ":" + two_digits(seconds / 60 % 60) + ":" +
         two_digits(seconds % 60);
}

}  // namespace quorvel::textio
