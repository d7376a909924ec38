/*
 * Checks counting, searching and single reads of comma-separated point records, using small files
 * in a temporary folder. The calls share the program state's table of open files, which must be
 * empty again after a count or a search. A search passes over a record that fails to read, while
 * the single read leaves its partial result visible.
 */
#include <gtest/gtest.h>

#include "points/pts_file.hpp"
#include "support/headless_program.hpp"
#include "textio/errors.hpp"

namespace quorvel::points {
namespace {

using namespace quorvel::testing;

class PtsFile : public in_temp_dir {
 protected:
  headless_program p;
  // Refers into p, so p must stay declared first.
  program_state& state = p.state;
};

TEST_F(PtsFile, EveryLineCountsBlankOnesToo) {
  write_file("empty.pts", "");
  write_file("three.pts", "1,5000,5000,100,A\r\n2,5100,5000,100,B\r\n\r\n");
  EXPECT_EQ(count_records(state, "empty.pts"), 0.0f);
  EXPECT_EQ(count_records(state, "three.pts"), 3.0f);
  EXPECT_TRUE(state.files.open.empty());
  EXPECT_THROW(count_records(state, "missing.pts"), textio::basic_error);
}

TEST_F(PtsFile, SearchFindsEveryNumberAndTheLastMatchWins) {
  write_file("job.pts",
             "1,5000,5000,100,A\r\n12.0,5100.123456789,5000,100,B\r\n"
             "3,5000,5100,100,C\r\n1,6000,6000,100,LATER\r\n");
  // Results come back in this order. Numbers match by value, so 12 finds "12.0"; 99 has no record
  // and its northing stays 0.
  const float wanted[] = {1, 12, 3, 99};
  point_coordinates found[4];
  search_points(state, "job.pts", wanted, found);
  EXPECT_EQ(found[0].northing, 6000);
  EXPECT_EQ(found[0].easting, 6000);
  // Double precision keeps every digit of the northing.
  EXPECT_EQ(found[1].northing, 5100.123456789);
  EXPECT_EQ(found[2].easting, 5100);
  EXPECT_EQ(found[3].northing, 0);
  EXPECT_TRUE(state.files.open.empty());
}

TEST_F(PtsFile, ARecordThatFailsIsSkipped) {
  // The last record ends after its northing: its read fails at the end.
  write_file("cut.pts", "5,5000,4000,100,OK\r\n99999999999,1,2,3,X\r\n5,7000");
  // The cut record also carries 5, so accepting it would replace the northing with 7000.
  const float wanted[] = {5};
  point_coordinates found[1];
  search_points(state, "cut.pts", wanted, found);
  EXPECT_EQ(found[0].northing, 5000);
  EXPECT_EQ(found[0].easting, 4000);
}

TEST_F(PtsFile, AFailedReadKeepsTheFieldsItGotTo) {
  write_file("f.pts", "1,5000,4000,100,A\r\n2,6000");
  textio::open_file(state, "f.pts", 1, textio::file_mode::input);
  search_record rec;
  EXPECT_TRUE(read_search_record(state, 1, rec));
  // The same record is reused: this read stores 2 and 6000 before the file ends, so easting and
  // description remain from the first.
  EXPECT_FALSE(read_search_record(state, 1, rec));
  EXPECT_EQ(rec.number, 2.0f);
  EXPECT_EQ(rec.northing, 6000);
  EXPECT_EQ(rec.easting, 4000);
  EXPECT_EQ(rec.description, "A");
}

}  // namespace
}  // namespace quorvel::points
