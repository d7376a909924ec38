/*
 * Drives the .crd conversion through its dialog with typed file names and compares the files it
 * leaves with exact text. Two helpers build source lines in fixed columns, so a case states only
 * the fields that matter to it. The tests follow a point from its own line to the line after it,
 * which supplies the description, then look at the scratch files test0 and dump0 and at a source
 * that gives no point.
 */
#include <gtest/gtest.h>

#include "field_conversion_run.hpp"
#include "fieldimport/crd_to_pts.hpp"

namespace quorvel::fieldimport {
namespace {

using namespace quorvel::testing;

// A point line: number in columns 12-15, northing 48-59, easting 60-71,
// elevation 73-79.
std::string point_line(std::string_view number, std::string_view n, std::string_view e,
                       std::string_view z) {
  // Fields must be put from left to right: resize pads a short line with blanks but also cuts one
  // that already runs past the column. For number 12, "@D" grows to 11 characters and the digits
  // take columns 12 and 13. A northing over 12 characters would lose its end when the easting is
  // put at column 60.
  std::string line = "@D";
  auto put = [&](std::size_t column, std::string_view text) {
    line.resize(column - 1, ' ');
    line += text;
  };
  put(12, number);
  put(48, n);
  put(60, e);
  put(73, z);
  return line + "\r\n";
}
// A description line: a mark, then the description from column 12.
std::string description_line(std::string_view text) {
  // The mark and nine blanks make 11 characters, which puts the text at column 12.
  return "@N" + std::string(9, ' ') + std::string(text) + "\r\n";
}

class Crd : public in_temp_dir {};

TEST_F(Crd, CopiesEachPointWithTheLineAfterIt) {
  struct crd_case {
    const char* what;
    std::string source;
    const char* output;
  };
  // A point is written once the line after it is read: another point line there gives NONAME and
  // still counts as a point itself, while a point at the end of the source is not written. In the
  // last case, dropping two blanks leaves A in column 10, so column 12 starts at C.
  const crd_case cases[] = {
      {"a header, then points with their descriptions",
       "JOB 17\r\nUNITS FEET\r\n" + point_line("12", "5000.000", "4000.5", "100.25") +
           description_line("IRON PIN") + point_line("13", "1", "2", "") +
           description_line("CURB&.5"),
       "12,5000.000,4000.5,100.25,IRON PIN\r\n13,1,2,,CURB&.5\r\n"},
      {"a point line after a point line",
       point_line("1", "1", "2", "3") + point_line("2", "4", "5", "6") + description_line("B"),
       "1,1,2,3,NONAME\r\n2,4,5,6,B\r\n"},
      {"a shifted description", point_line("1", "1", "2", "3") + description_line(".XFENCE"),
       "1,1,2,3,FENCE\r\n"},
      {"the last point without a description line",
       point_line("1", "1", "2", "3") + description_line("A") + point_line("2", "4", "5", "6"),
       "1,1,2,3,A\r\n"},
      // Its leading blanks are dropped before the columns are counted.
      {"a description line led by blanks",
       point_line("1", "1", "2", "3") + "  @N       ABCDEFGH\r\n", "1,1,2,3,CDEFGH\r\n"},
  };
  for (const crd_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the output read below could be the previous case's.
    std::filesystem::remove("out.pts");
    write_file("job.crd", c.source);
    headless_program p;
    auto r = run_conversion_keys(crd_dialog, "job.crd{Enter}out.pts{Enter}m", "out.pts", &p);
    EXPECT_EQ(r.output, c.output);
    EXPECT_EQ(p.state.crd_source_name, "job.crd");
    EXPECT_EQ(p.row(4), "   Done translating job.crd to out.pts");
  }
}

TEST_F(Crd, TheScratchFilesHoldTheLastCuts) {
  // Point 22 has no line after it, yet its number has already been cut to dump0, four columns wide
  // with its blanks.
  write_file("job.crd", "HEADER\r\n" + point_line("1", "1", "2", "3") + description_line("A") +
                            point_line("22", "4", "5", "6"));
  run_conversion_keys(crd_dialog, "job.crd{Enter}out.pts{Enter}m", "out.pts");
  EXPECT_EQ(read_file("test0"), "@D\r\n");
  EXPECT_EQ(read_file("dump0"), "22  \r\n");  // the number of the point not written
}

TEST_F(Crd, ASourceWithoutPointLinesTakesTheFailureRoute) {
  write_file("job.crd", "HEADER\r\nNO POINTS\r\n");
  headless_program p;
  // The last Enter is an empty answer to the source name prompt, shown again under the message,
  // and leads to the main menu.
  auto r = run_conversion_keys(crd_dialog, "job.crd{Enter}out.pts{Enter}{Enter}", "out.pts", &p);
  EXPECT_EQ(r.step, dialog::next_step::main_menu);
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(p.row(7), "job.crd holds no point record.");
  EXPECT_EQ(p.row(8), "Enter the name of your .crd file,");
  // The first two characters of "NO POINTS": test0 is written for lines that are not points too.
  EXPECT_EQ(read_file("test0"), "NO\r\n");
}

}  // namespace
}  // namespace quorvel::fieldimport
