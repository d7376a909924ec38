// The point index in memory: filled by number, looked up by typed text.

#include <gtest/gtest.h>

#include <string>

#include "dxfdraw/point_index.hpp"
#include "textio/errors.hpp"

namespace quorvel::dxfdraw {
namespace {

// Fills a point_index with fixed-size records and looks them up again by the text a user would
// type. Each record is built by make_index_record and stored under its number by put_index_record;
// get_index_record gives a pointer to it, or null when the text finds none. Descriptions are held
// as a fixed run of characters, which this helper turns into a string for comparing.
std::string description_of(const index_record& r) {
  return std::string(r.description.begin(), r.description.end());
}

TEST(PointIndex, RecordsByNumberTheLaterLineWinning) {
  point_index index;
  // Source order 3, 1, 2, then 12 twice.
  put_index_record(index, make_index_record(3, 30, 31, 3, "THREE"));
  // Twenty of the 25 characters are kept, so the text ends after "25 " with its blank.
  put_index_record(index, make_index_record(1, 10, 11, -1.5f, "A DESCRIPTION OF 25 CHARS"));
  put_index_record(index, make_index_record(2, 20, 21, 2, ""));
  put_index_record(index, make_index_record(12, 1, 1, 0, "OLD"));
  put_index_record(index, make_index_record(12, 120, 121, 0, "NEW"));

  ASSERT_NE(get_index_record(index, "1"), nullptr);
  EXPECT_EQ(get_index_record(index, "1")->northing, 10);
  EXPECT_EQ(get_index_record(index, "1")->elevation, -1.5f);
  EXPECT_EQ(description_of(*get_index_record(index, "1")), "A DESCRIPTION OF 25 ");
  // A short description is filled up with blanks to the full 20.
  EXPECT_EQ(description_of(*get_index_record(index, "2")), std::string(20, ' '));
  EXPECT_EQ(get_index_record(index, "3")->easting, 31);
  EXPECT_EQ(get_index_record(index, "12")->easting, 121);
}

TEST(PointIndex, TypedTextsAndWhatTheyFind) {
  point_index index;
  // 32767 is the largest number a 16-bit record number can hold; 2 is left out as a gap.
  for (std::int16_t n : {1, 12, 13, 32767})
    put_index_record(index, make_index_record(n, n, n, 0, ""));
  // Fractions are rounded, 12.6 to 13 but 12.5 to 12, and text after the digits is passed over in
  // 12abc. Numbers outside the range find nothing instead of raising an error.
  const std::pair<const char*, int> cases[] = {
      // text, point found (0: none)
      {"12", 12},       {"  12", 12}, {"12.0", 12}, {"12.6", 13}, {"12.5", 12}, {"12abc", 12},
      {"32767", 32767}, {"2", 0},     {"", 0},      {"abc", 0},   {"0", 0},     {"-1", 0},
      {"32768", 0},     {"99999", 0}, {"1E999", 0}, {"12.5%", 0}, {"&H1", 1},
  };
  for (auto [text, number] : cases) {
    SCOPED_TRACE(text);
    const index_record* r = get_index_record(index, text);
    // Zero can stand for "none" because no record may have that number.
    if (number == 0) {
      EXPECT_EQ(r, nullptr);
    } else {
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->number, number);
    }
  }
}

TEST(PointIndex, NumbersBelowOneCannotBeIndexed) {
  point_index index;
  for (std::int16_t n : {0, -5}) {
    try {
      put_index_record(index, make_index_record(n, 0, 0, 0, ""));
      // Reached only if the number was accepted, which would otherwise go unnoticed.
      ADD_FAILURE() << n << " was indexed";
    } catch (const textio::basic_error& e) {
      EXPECT_EQ(e.kind(), textio::error_kind::bad_record_number);
    }
  }
}

}  // namespace
}  // namespace quorvel::dxfdraw
