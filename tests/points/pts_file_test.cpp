#include <gtest/gtest.h>

#include "platform/memory_file_system.hpp"
#include "points/pts_file.hpp"
#include "textio/text_files.hpp"

namespace quorvel::points {
namespace {

class PtsFile : public ::testing::Test {
 protected:
  platform::memory_file_system fs;
  textio::disk disk{fs};
  textio::input_text open(std::string_view name, std::string_view content) {
    fs.add_file(name, content);
    return textio::open_input(disk, name);
  }
};

TEST_F(PtsFile, EveryLineCountsBlankOnesToo) {
  textio::input_text empty = open("empty.pts", "");
  textio::input_text three = open("three.pts", "1,5000,5000,100,A\r\n2,5100,5000,100,B\r\n\r\n");
  EXPECT_EQ(count_records(empty), 0.0f);
  EXPECT_EQ(count_records(three), 3.0f);
  EXPECT_EQ(count_records(three), 3.0f);  // from the start again
}

TEST_F(PtsFile, SearchFindsEveryNumberAndTheLastMatchWins) {
  textio::input_text in = open("job.pts",
                               "1,5000,5000,100,A\r\n12.0,5100.123456789,5000,100,B\r\n"
                               "3,5000,5100,100,C\r\n1,6000,6000,100,LATER\r\n");
  const float wanted[] = {1, 12, 3, 99};
  point_coordinates found[4];
  search_points(in, wanted, found);
  EXPECT_EQ(found[0].northing, 6000);
  EXPECT_EQ(found[0].easting, 6000);
  // Double precision keeps every digit of the northing.
  EXPECT_EQ(found[1].northing, 5100.123456789);
  EXPECT_EQ(found[2].easting, 5100);
  EXPECT_EQ(found[3].northing, 0);
}

TEST_F(PtsFile, ARecordThatFailsIsSkipped) {
  // The last record ends after its northing: its read fails at the end.
  textio::input_text in = open("cut.pts", "5,5000,4000,100,OK\r\n99999999999,1,2,3,X\r\n5,7000");
  const float wanted[] = {5};
  point_coordinates found[1];
  search_points(in, wanted, found);
  EXPECT_EQ(found[0].northing, 5000);
  EXPECT_EQ(found[0].easting, 4000);
}

TEST_F(PtsFile, AFailedReadKeepsTheFieldsItGotTo) {
  textio::input_text in = open("f.pts", "1,5000,4000,100,A\r\n2,6000");
  search_record rec;
  EXPECT_TRUE(try_read_record(in, rec));
  EXPECT_FALSE(try_read_record(in, rec));
  EXPECT_EQ(rec.number, 2.0f);
  EXPECT_EQ(rec.northing, 6000);
  EXPECT_EQ(rec.easting, 4000);
  EXPECT_EQ(rec.description, "A");
  // The throwing form says where the file ended.
  in.set_position(0);
  text_record text;
  read_record(in, text);
  EXPECT_EQ(text.description, "A");
  try {
    read_record(in, text);
    FAIL() << "read past the end";
  } catch (const textio::file_failure& f) {
    EXPECT_EQ(textio::failure_sentence(f.error()), "f.pts ends too soon at line 2");
  }
}

// The exchange converters copy the numbers as texts; NaN, an infinity or a
// number beyond a double in any of the four is refused at its line, as the
// numbers' readers refuse a field, while a text that reads as a number (or
// as none, as the menu always took it) is copied.
TEST_F(PtsFile, ATextRecordRefusesNaNAndInfinityAsNumbers) {
  const struct {
    const char* second_line;
    const char* said;  // nothing: read
  } cases[] = {
      {"2,nan,4000,100,A", "has a field that is no number at line 2"},
      {"2,5000,-Inf,100,A", "has a field that is no number at line 2"},
      {"2,5000,4000,+infinity,A", "has a field that is no number at line 2"},
      {"NaN(7),5000,4000,100,A", "has a field that is no number at line 2"},
      {"2,1e999,4000,100,A", "has a number too large at line 2"},
      {"2,5000,4000,100,nan", nullptr},  // a description is a text
      {"12A,5000,4000,1E30,INFO", nullptr},
      {"2,5000,4000,100,INF ROAD", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second_line);
    textio::input_text in = open("t.pts", std::string("1,5000,4000,100,A\r\n") + c.second_line);
    text_record rec;
    read_record(in, rec);
    try {
      read_record(in, rec);
      EXPECT_EQ(c.said, nullptr);
    } catch (const textio::file_failure& f) {
      ASSERT_NE(c.said, nullptr) << textio::failure_sentence(f.error());
      EXPECT_EQ(textio::reason_words(f.error()), c.said);
    }
  }
}

}  // namespace
}  // namespace quorvel::points
