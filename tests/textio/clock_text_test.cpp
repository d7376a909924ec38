/*
 * Checks that a clock reading prints as month-day-year and 24-hour time, and that its last field
 * rounds the seconds: 50 carries 09:59:59 to 10:00:00, while 49 is dropped.
 */
#include <gtest/gtest.h>

#include "textio/clock_text.hpp"

namespace quorvel::textio {
namespace {

TEST(ClockText, DateAndRoundedTime) {
  struct {
    platform::clock_reading clock;
    const char* date;
    const char* time;
  } cases[] = {
      {{1998, 3, 7, 14, 5, 9, 0}, "03-07-1998", "14:05:09"},
      {{2026, 12, 22, 9, 59, 59, 50}, "12-22-2026", "10:00:00"},
      {{2026, 1, 2, 8, 7, 6, 49}, "01-02-2026", "08:07:06"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(current_date_text(c.clock), c.date);
    EXPECT_EQ(current_time_text(c.clock), c.time);
  }
}

}  // namespace
}  // namespace quorvel::textio
