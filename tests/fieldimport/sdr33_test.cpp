/*
 * Builds SDR33 sources in memory from padded records, converts them through a headless program and
 * compares the whole text of the points file, so a wrong digit, order or extra line fails. The
 * station, orientation and heights live in the program's state: a test reads them back after a
 * run, sets them before one, or passes one program to two runs to carry them over. The angle
 * arithmetic is also tested by itself, on reduce_observation, without a file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "field_conversion_run.hpp"
#include "fieldimport/sdr33_records.hpp"
#include "fieldimport/sdr33_to_pts.hpp"

namespace quorvel::fieldimport {
namespace {

using namespace quorvel::testing;

// A record of fields padded to their widths.
struct field {
  std::string_view text;
  int width;
};
std::string record(std::string_view code, std::initializer_list<field> fields) {
  std::string line(code);
  for (const field& f : fields) {
    std::string text(f.text);
    // Pads a short text and cuts a long one, so the next field starts at its own column either
    // way; "5000.12345" fills its 10 exactly.
    text.resize(static_cast<std::size_t>(f.width), ' ');
    line += text;
  }
  return line + "\r\n";
}
// The 16-character layout: every field 16 wide.
std::string record16(std::string_view code, std::initializer_list<std::string_view> fields) {
  std::string line(code);
  for (std::string_view f : fields) {
    std::string text(f);
    // The size is unsigned, so 16 less a longer text would wrap to a huge count; the test gives 0
    // instead, and such a text goes in whole and shifts the fields after it.
    text.insert(0, text.size() < 16 ? 16 - text.size() : 0,
                ' ');  // right-aligned, as instruments write ids
    line += text;
  }
  return line + "\r\n";
}
// A header with the angle unit in column 41 and the coordinate order in 45.
std::string header(char unit, char order) {
  // The literal is 40 characters long, which puts the unit in column 41; "111" fills 42 to 44 and
  // the order follows in 45. Changing the date or version text to another length moves both.
  return std::string("00NMSDR33 V04-04.02     01-Jan-04 16:26 ") + unit + "111" + order + "1\r\n";
}

class Sdr33 : public in_temp_dir {};

// Points 103 and 104 give no line: one code is in lower case, the other follows a space. Point 12
// is shot straight up, so its elevation is 100 + 5 + 10 - 1.5 = 113.5. The bare 09F1 counts as a
// shot of no number and no distance, at 100 + 5 - 1.5 = 103.5 over the station, while the blank
// line gives nothing. The top of WALL is numbered 102 although a 102 was read: 101 made 102 the
// next number, and reading an equal one does not move it.
TEST_F(Sdr33, FourCharacterRecords) {
  std::string source =
      record("08KI", {{"101", 4}, {"5000.12345", 10}, {"4000", 10}, {"100.5", 10}, {"CURB", 32}}) +
      record("08KI", {{"102", 4}, {"5000", 10}, {"4000", 10}, {"", 10}, {"CURB&.5", 32}}) +
      record("08ki", {{"103", 4}, {"1", 10}, {"1", 10}, {"1", 10}}) + " " +
      record("08KI", {{"104", 4}, {"1", 10}, {"1", 10}, {"1", 10}}) +
      record("02TP", {{"1", 4}, {"5000", 10}, {"5000", 10}, {"100", 10}, {"5", 10}, {"STA", 32}}) +
      record("03NM", {{"5", 10}}) + record("07TP", {{"1", 4}, {"2", 4}, {"0", 10}, {"30", 10}}) +
      // On the backsight, level, 100 away: north of the station.
      record("09F1", {{"1", 4}, {"10", 4}, {"100", 10}, {"90", 10}, {"30", 10}, {"WALL&1", 32}}) +
      record("07TP", {{"1", 4}, {"2", 4}, {"90", 10}, {"30", 10}}) +
      record("09F1", {{"1", 4}, {"11", 4}, {"100", 10}, {"90", 10}, {"30", 10}, {"", 32}}) +
      record("03SO", {{"1.5", 10}}) +
      record("09F1", {{"1", 4}, {"12", 4}, {"10", 10}, {"0", 10}, {"0", 10}}) + "09F1\r\n\r\n";
  headless_program p;
  EXPECT_EQ(sdr33_output(source, &p),
            "101, 5000.1235, 4000, 100.5,CURB\r\n"
            "102, 5000, 4000,-9.999,CURB&.5\r\n"
            "1, 5000, 5000, 100,STA\r\n"
            "10, 5100, 5000, 100,WALL\r\n"
            " 102, 5100, 5000, 101,TWALL\r\n"
            "11, 5000, 5100, 100,\r\n"
            "12, 5000, 5000, 113.5,\r\n"
            ", 5000, 5000, 103.5,\r\n");
  // The second 07 record replaced the first, whose azimuth was 0 at the same circle of 30.
  EXPECT_EQ(p.state.backsight_azimuth, 90);  // shared with the stakeout
  EXPECT_EQ(p.state.sdr33.backsight_circle, 30);
  EXPECT_EQ(p.state.sdr33.target_height, 1.5f);
}

// The position is still reduced: 100 at a zenith angle of 80 is 100 sin 80 = 98.4808 level, due
// north. The elevation is written as -9.999 for the station and for the shot from it.
TEST_F(Sdr33, AStationWithoutElevationGivesNoElevations) {
  std::string source =
      record("02SO", {{"2", 4}, {"5000", 10}, {"5000", 10}, {"", 10}, {"5", 10}, {"NOZ", 32}}) +
      record("03NM", {{"1.5", 10}}) +
      record("09F1", {{"2", 4}, {"20", 4}, {"100", 10}, {"80", 10}, {"0", 10}});
  headless_program p;
  // No 07 record orients this source, so the azimuth has to come from the state.
  p.state.backsight_azimuth = 0;
  EXPECT_EQ(sdr33_output(source, &p),
            "2, 5000, 5000,-9.999,NOZ\r\n"
            "20, 5098.4808, 5000,-9.999,\r\n");
  // Both heights stay 0 although the records give 5 and 1.5, the target height even in a record
  // after the station.
  EXPECT_EQ(p.state.sdr33.instrument_height, 0);
  EXPECT_EQ(p.state.sdr33.target_height, 0);
}

// The station, orientation and target height are the program's: a second
// file without a station is reduced from the first one's.
TEST_F(Sdr33, TheStationOutlivesAConversion) {
  headless_program p;
  sdr33_output(record("02TP", {{"1", 4}, {"100", 10}, {"200", 10}, {"10", 10}, {"1", 10}}) +
                   record("07TP", {{"1", 4}, {"2", 4}, {"90", 10}, {"0", 10}}) +
                   record("03NM", {{"1", 10}}),
               &p);
  // Both runs write the same name, so the first output goes before the second run.
  std::filesystem::remove("out.pts");
  // Circle 0 is azimuth 90 from the first file, so the point lies 50 east of 100, 200; the heights
  // of 1 and 1 cancel and leave elevation 10.
  EXPECT_EQ(
      sdr33_output(record("09F1", {{"1", 4}, {"5", 4}, {"50", 10}, {"90", 10}, {"0", 10}}), &p),
      "5, 100, 250, 10,\r\n");
}

// The azimuth is the circle less the backsight circle, plus the backsight azimuth, brought back by
// a turn where needed: 10 - 350 is -340, hence 20. A circle of 740 is two turns and 20 degrees, so
// its sine and cosine still give the point of 20.
TEST(Reduction, AngleRightAndAzimuthFromTheBacksight) {
  const double pi = 4 * std::atan(1.0);
  struct reduction_case {
    const char* what;
    double backsight_circle, backsight_azimuth, circle;
    double northing, easting;
  };
  const double c20 = 100 * std::cos(20 * pi / 180), s20 = 100 * std::sin(20 * pi / 180);
  const reduction_case cases[] = {
      {"on the backsight, azimuth 0", 30, 0, 30, 5100, 5000},
      {"angle right 20 past 360", 350, 0, 10, 5000 + c20, 5000 + s20},
      // 340 + 20 is 360 exactly, taken as 0: due north, no easting at all.
      {"an azimuth of 360 is 0", 10, 20, 350, 5100, 5000},
      {"a reading out of range is not reduced further", 0, 0, 740, 5000 + c20, 5000 + s20},
  };
  for (const reduction_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Instrument and target are both 5 high and the shot is level, so the elevation has to stay
    // that of the station.
    station_setup s{5000, 5000, 100, 5, 5, c.backsight_azimuth, c.backsight_circle};
    reduced_point r = reduce_observation(s, {100, 90, c.circle}, pi);
    EXPECT_NEAR(r.northing, c.northing, 1e-9);
    EXPECT_NEAR(r.easting, c.easting, 1e-9);
    // Due north the easting has to be the station's own to the last bit, which the tolerance above
    // would not show.
    if (c.easting == 5000) {
      EXPECT_EQ(r.easting, 5000);
    }
    EXPECT_EQ(r.elevation, 100);
  }
}

// In the first case the 08 record of point 7 is dropped, as the shot before it already gave 7.
// That of 9 is written, because its shot has no distance and gave no point, and that of 8 is
// written too, though 8 is also the number created for TEAST. The note, the lower-case 08tp and
// 09XX give no line.
TEST_F(Sdr33, SixteenCharacterLayout) {
  const std::string station = record16("02TP", {"STA", "5000", "5000", "100", "1.5", "STATION"});
  struct layout_case {
    const char* what;
    std::string source;
    const char* output;
  };
  // A right angle is 90, 100 or 1600 by the unit. In gons, azimuth 100 plus circle 100 is 200, due
  // south: northing 5000 becomes 4900. Easting first swaps the station's 6000, 5000 and the 1, 2
  // of point 8. The job record whose digits start with 2 returns to 4-character fields, and there
  // the coordinates come out as written, although its header says easting first.
  const layout_case cases[] = {
      {"degrees, northing first",
       header('1', '1') + "10NMJOB1            121111\r\n" + station + record16("03NM", {"1.5"}) +
           record16("07TP", {"STA", "BS", "0", "0"}) +
           record16("09F1", {"STA", "7", "100", "90", "90", "EAST&1"}) +
           record16("08TP", {"7", "5000.001", "5100.001", "100", "EAST"}) +
           record16("08TP", {"8", "1", "2", "", "OTHER"}) +
           record16("09F2", {"STA", "9", "", "90", "0", "NO DISTANCE"}) +
           record16("08TP", {"9", "3", "4", "5", "KEPT"}) +
           record16("09MC", {"STA", "10", "50", "90", "180", "SOUTH"}) +
           record16("13NM", {"A NOTE"}) + record16("08tp", {"11", "1", "1", "1"}) +
           record16("09XX", {"STA", "12", "50", "90", "180"}) +
           record16("09MD", {"STA", "P13", "50", "90", "270", "WEST"}) +
           record16("02KI", {"S2", "10", "20", "30", "0", ""}),
       "STA, 5000, 5000, 100,STATION\r\n"
       "7, 5000, 5100, 100,EAST\r\n"
       " 8, 5000, 5100, 101,TEAST\r\n"
       "8, 1, 2,-9.999,OTHER\r\n"
       "9, 3, 4, 5,KEPT\r\n"
       "10, 4950, 5000, 100,SOUTH\r\n"
       "P13, 5000, 4950, 100,WEST\r\n"
       "S2, 10, 20, 30,\r\n"},
      {"gons, easting first",
       header('2', '2') + record16("02TP", {"STA", "6000", "5000", "100", "1.5"}) +
           record16("03NM", {"1.5"}) + record16("07TP", {"STA", "BS", "100", "0"}) +
           record16("09F1", {"STA", "7", "100", "100", "100"}) +
           record16("08KI", {"8", "1", "2", "3"}),
       "STA, 5000, 6000, 100,\r\n"
       "7, 4900, 6000, 100,\r\n"
       "8, 2, 1, 3,\r\n"},
      {"mils",
       header('4', '1') + station + record16("03NM", {"1.5"}) +
           record16("07TP", {"STA", "BS", "0", "0"}) +
           record16("09F1", {"STA", "7", "100", "1600", "1600"}),
       "STA, 5000, 5000, 100,STATION\r\n7, 5000, 5100, 100,\r\n"},
      {"a job record of the 4-character layout",
       header('1', '2') + "10NMJOB1            221111\r\n" +
           record("08KI", {{"101", 4}, {"1", 10}, {"2", 10}, {"3", 10}}),
       "101, 1, 2, 3,\r\n"},
      {"another header keeps the 4-character layout; short ones too",
       header('1', '1') + "00\r\n10\r\n" + header('1', '1') + "00NMSDR20 V03-05\r\n" +
           record("08KI", {{"101", 4}, {"1", 10}, {"2", 10}, {"3", 10}}),
       "101, 1, 2, 3,\r\n"},
  };
  for (const layout_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("out.pts");
    // A program of its own for each case, so that no station, layout or created number reaches the
    // next.
    headless_program p;
    EXPECT_EQ(sdr33_output(c.source, &p), c.output);
  }
}

// Lines of another format do not fail the conversion: it ends with its usual message and an empty
// output, and the note on row 6 tells the user why. One coordinate record is enough to leave that
// row blank.
TEST_F(Sdr33, AFileWithoutRecordsSaysSoWhenDone) {
  headless_program plain, other;
  sdr33_output(record("08KI", {{"1", 4}, {"1", 10}, {"2", 10}, {"3", 10}}), &plain);
  EXPECT_EQ(plain.row(6), "");
  std::filesystem::remove("out.pts");
  EXPECT_EQ(sdr33_output("CO,Ruide Raw data\r\nST,AMILA2,,AMILA3,,1.280\r\n", &other), "");
  EXPECT_EQ(other.row(4), "   Done translating job.sdr to out.pts");
  EXPECT_EQ(other.row(6), no_records_note);
}

}  // namespace
}  // namespace quorvel::fieldimport
