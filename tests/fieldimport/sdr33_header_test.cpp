// The SDR33 headers as real downloads write them: fields found by their
// place in characters, a header that cannot be read stopping the
// conversion with its reason, and a layout given holding over the header.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fieldimport/sdr33_to_pts_job.hpp"
#include "platform/memory_file_system.hpp"
#include "support/headless_program.hpp"

namespace quorvel::fieldimport {
namespace {

const double pi = 4 * std::atan(1.0);

// A 00NM header whose date is written in a month of any bytes, then the
// options: angle unit in column 41, coordinate order in 45 (counted in
// characters when the month is three of them).
std::string header(std::string_view month, char unit, char order) {
  return "00NMSDR33 V04-04.02     01-" + std::string(month) + "-08 00:00 " + unit + "111" + order +
         "1\r\n";
}

// A station at N 1000, E 2000, Z 100 (or E 1000, N 2000 read easting first),
// its backsight 9 on azimuth 0 at circle 0, and a level shot of 100 to
// point 2 at circle 90: east of the station, at N 1000, E 2100.
const std::string job =
    "10NMJOB1            121111\r\n"
    "02TP               11000.000        2000.000        100.000         1.500           \r\n"
    "07TP               1               90.00000         0.00000         \r\n"
    "03NM1.500           \r\n"
    "09F1               1               2100.000         90.00000        90.00000        \r\n";

struct run_result {
  sdr33_result result;
  std::string pts;
};

run_result convert(const std::string& source, const sdr33_layout& start = {}) {
  platform::memory_file_system fs;
  textio::disk disk(fs);
  fs.add_file("job.sdr", source);
  sdr33_values values;
  double azimuth = 0;
  field_conversion_listener listener;
  run_result r{
      convert_sdr33_file(disk, {"job.sdr", "out.pts"}, values, azimuth, pi, listener, start), {}};
  r.pts = fs.contents("out.pts").value_or("");
  return r;
}

const char* const expected =
    "1, 1000, 2000, 100,\r\n"
    "2, 1000, 2100, 100,\r\n";

TEST(Sdr33Header, ColumnsCountCharactersNotBytes) {
  // "Янв" in UTF-8 is six bytes for three characters; in a code page, three.
  for (std::string_view month : {"JAN", "\xd0\xaf\xd0\xbd\xd0\xb2", "\xdf\xed\xe2"}) {
    SCOPED_TRACE(month);
    const run_result r = convert(header(month, '1', '1') + job);
    EXPECT_FALSE(r.result.failure);
    EXPECT_EQ(r.pts, expected);
  }
}

// A header whose angle unit or coordinate order is none stops the
// conversion before any observation is read in a unit guessed; what the
// command line gives holds over the header and reads the file.
TEST(Sdr33Header, UnreadableHeaderStopsTheConversionUnlessGiven) {
  struct header_case {
    const char* what;
    std::string header;
    sdr33_layout start;
    const char* failure;  // the reason after the file's name, or none
    std::string_view option;
  } cases[] = {
      {"an angle unit of no meaning",
       header("JAN", '7', '1'),
       {},
       "the 00NM header's angle unit \"7\" (column 41) at line 1 is none of 1 (degrees), 2 "
       "(gons) and 4 (mils)",
       "--angle-unit"},
      {"a header cut short",
       "00NMSDR33 V04-04.02     01-JAN-08\r\n",
       {},
       "the 00NM header's angle unit \"\" (column 41) at line 1 is none of 1 (degrees), 2 "
       "(gons) and 4 (mils)",
       "--angle-unit"},
      {"a coordinate order of no meaning",
       header("JAN", '1', '5'),
       {},
       "the 00NM header's coordinate order \"5\" (column 45) at line 1 is none of 1 (northing "
       "first) and 2 (easting first)",
       "--coordinate-order"},
      {"the unit and order given",
       "00NMSDR33 V04-04.02     01-JAN-08\r\n",
       sdr33_layout{.angle_unit = '1', .angle_unit_given = true, .order_given = true},
       nullptr,
       {}},
  };
  for (const header_case& c : cases) {
    SCOPED_TRACE(c.what);
    const run_result r = convert(c.header + job, c.start);
    if (!c.failure) {
      EXPECT_FALSE(r.result.failure);
      EXPECT_EQ(r.pts, expected);
      continue;
    }
    ASSERT_TRUE(r.result.failure);
    EXPECT_EQ(textio::reason_words(*r.result.failure), c.failure);
    EXPECT_EQ(r.result.failure->file, "job.sdr");
    EXPECT_EQ(r.result.fault_option, c.option);
    EXPECT_EQ(r.pts, "");
  }
}

// What is given holds over the header: gons over its degrees, easting
// first over its northing first, the 4-character layout over its 16.
TEST(Sdr33Header, GivenLayoutHoldsOverTheHeader) {
  sdr33_layout gons{.angle_unit = '2', .angle_unit_given = true};
  // 90 gons are 81 degrees, for the circle and the zenith angle alike.
  EXPECT_EQ(convert(header("JAN", '1', '1') + job, gons).pts,
            "1, 1000, 2000, 100,\r\n2, 1015.4508, 2097.5528, 115.6434,\r\n");
  sdr33_layout easting_first{.easting_first = true, .order_given = true};
  EXPECT_EQ(convert(header("JAN", '1', '1') + job, easting_first).pts,
            "1, 2000, 1000, 100,\r\n2, 2000, 1100, 100,\r\n");
  sdr33_layout four{.width = 4, .width_given = true};
  const run_result r =
      convert(header("JAN", '1', '1') + "08KI101 5000      4000      100       CURB\r\n", four);
  EXPECT_EQ(r.pts, "101, 5000, 4000, 100,CURB\r\n");
}

// The tally of the summary: setups, pointings without a distance with
// their lines, the instrument's own reductions that are not written.
TEST(Sdr33Header, TallyOfTheConversion) {
  const std::string source =
      header("JAN", '1', '1') + job +
      "08TP               22000.000        3000.000        100.000         \r\n"
      "09F1               1               3                 90.00000        10.00000        \r\n"
      "02TP               21000.000        2100.000        100.000         1.500           \r\n";
  const run_result r = convert(source);
  ASSERT_FALSE(r.result.failure);
  EXPECT_EQ(r.result.points, 3);  // the two stations and point 2
  EXPECT_EQ(r.result.tally.setups, 2);
  EXPECT_EQ(r.result.tally.own_reductions, 1);
  EXPECT_EQ(r.result.tally.angle_only, 1);
  EXPECT_EQ(r.result.tally.angle_only_lines, std::vector<long>{8});
}

// The variants of the shared samples: the same job with its month in
// ASCII and in Cyrillic UTF-8, both the station and point 2 at N 1000,
// E 2100, Z 100.
TEST(Sdr33Header, SharedVariantsReadAlike) {
  const std::filesystem::path variants = testing::shared_samples("field") / "variants";
  if (testing::shared_samples("field").empty()) GTEST_SKIP() << "no shared samples";
  const run_result ascii = convert(testing::read_file(variants / "ascii_header.sdr"));
  const run_result utf8 = convert(testing::read_file(variants / "utf8_header.sdr"));
  EXPECT_FALSE(utf8.result.failure);
  EXPECT_EQ(utf8.pts, ascii.pts);
  EXPECT_NE(ascii.pts.find("2, 1000, 2100, 100,"), std::string::npos) << ascii.pts;
}

}  // namespace
}  // namespace quorvel::fieldimport
