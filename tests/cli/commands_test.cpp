// The other commands: plot, stakeout, polar, formats, --version and --help.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/failure.hpp"
#include "cli_fixture.hpp"
#include "platform/memory_file_system.hpp"

namespace quorvel::cli {
namespace {

using namespace quorvel::testing;

// The fields are number, northing, easting, elevation and description. From point 1, point 2 lies
// 100 due north, 3 due east and 4 due south, so that the expected angles below are round.
constexpr std::string_view site =
    "1,5000,5000,100,STA\r\n2,5100,5000,100,BS\r\n3,5000,5100,100,FS\r\n4,4900,5000,99,FS\r\n";

using Commands = cli_in_memory;

// What reaches a terminal of a name: its control characters, the C1 ones
// of UTF-8 and bytes of no character escaped as ls -b shows them; letters
// of any script, blanks and punctuation as they are.
TEST(Messages, ControlCharactersAreEscapedAsLsShowsThem) {
  // Bell, tab, line feed and return have letter escapes; other bytes become three octal digits, so
  // 0x1b is \033. A backslash is doubled, which keeps a real one apart from an escape. In the bad
  // row, 0xc3 opens a two-byte character but a plain u follows, so it is escaped alone. The German
  // name is split into several literals because a hex escape would take the c after it as one more
  // digit.
  const struct {
    std::string_view text, shown;
  } cases[] = {
      {"out/evil\x1b[2J\x1b]2;OWNED\a.pts", "out/evil\\033[2J\\033]2;OWNED\\a.pts"},
      {"tab\there\nand\r", "tab\\there\\nand\\r"},
      {"del\x7f, back\\slash", "del\\177, back\\\\slash"},
      {"c1\xc2\x9b[31m", "c1\\302\\233[31m"},
      {"bad\xff\xc3utf", "bad\\377\\303utf"},
      {"Grundst\xc3\xbc"
       "ck S\xc3\xbc"
       "d.pts: already exists",
       "Grundst\xc3\xbc"
       "ck S\xc3\xbc"
       "d.pts: already exists"},
      {"\xe2\x82\xac \xf0\x9f\x93\x90 \xed\xa0\x80",  // a surrogate is no character
       "\xe2\x82\xac \xf0\x9f\x93\x90 \\355\\240\\200"},
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.text;
}

TEST_F(Commands, ANameIsSaidWithItsControlCharactersEscaped) {
  fs.add_file("road.cin", "Set Units Feet\r\nStore 1 2 3 4 *A* /\r\n");
  // The file system holds the raw escape byte in the name; just the message shows it as text.
  fs.add_file("evil\x1b[2J.pts", "taken");
  const cli_run r = run({"convert", "road.cin", "-o", "evil\x1b[2J.pts"});
  EXPECT_EQ(r.err, "quorvel: evil\\033[2J.pts: already exists; --overwrite replaces it\n");
  // With -q a batch gives no summary, so comparing all of standard error shows that the missing
  // source is named and that road.cin adds nothing.
  EXPECT_EQ(run({"convert", "-q", "-d", ".", "nowhere\x07.cin", "road.cin"}).err,
            "quorvel: nowhere\\a.cin: does not exist\n");
}

// The time is the headless backend's fixed clock. The line with the report's own name is left out,
// since it differs from test to test.
constexpr std::string_view header =
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\r\n"
    "Q u o r v e l    R a d i a l    S t a k e o u t \r\n\r\n"
    "Source File: site.pts 03-07-1998 14:05:09\r\n";
// The backsight is due north of the station: the azimuth is written as 360, not 0, while the
// bearing is N 0 E.
constexpr std::string_view set_up =
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\r\n"
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\r\n"
    "Transit @ 1:  N= 5000  E= 5000 \r\n"
    "Backsight 2:  N= 5100  E= 5000 \r\n"
    "Az:  360   N 0 E   Dist:  100\r\n"
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\r\n";
// ARt is the angle turned right from the backsight. That one lies due north here, so the angle
// equals the azimuth: 90 for the point due east.
constexpr std::string_view foresight_3 =
    "\r\nForesight 3:  N= 5000  E= 5100 \r\nARt:  90\r\nAz:  90   N 90 E   Dist:  100\r\n";
constexpr std::string_view foresight_4 =
    "\r\nForesight 4:  N= 4900  E= 5000 \r\nARt:  180\r\nAz:  180   S 0 E   Dist:  100\r\n";

TEST_F(Commands, StakeoutAppendsItsBlocksAsTheMenuDoes) {
  fs.add_file("site.pts", site);
  // Without --points the report takes the points of the file other than the station and the
  // backsight, here 3 and 4.
  const std::vector<std::string> every_point{"stakeout", "site.pts",    "--station",
                                             "1",        "--backsight", "2"};
  EXPECT_EQ(run(every_point).status, 0);
  const std::string report = std::string(header) + "Stakeout File: RSO.sav\r\n" +
                             std::string(set_up) + std::string(foresight_3) +
                             std::string(foresight_4);
  EXPECT_EQ(file("RSO.sav"), report);
  // RSO.sav is appended to again; the points asked for in their order.
  EXPECT_EQ(
      run({"stakeout", "site.pts", "--station", "1", "--backsight", "2", "--points", "4,3"}).status,
      0);
  // Just the end is compared, since the first report still stands before it; 4 now comes before 3,
  // as typed.
  EXPECT_TRUE(file("RSO.sav").ends_with(std::string(foresight_4) + std::string(foresight_3)));
  // Another report named is appended to as RSO.sav is, or replaced.
  fs.add_file("lot.sav", "mine\r\nand mine\r\n");
  // The report carries the name of the file it goes to, so this text differs from the RSO.sav one
  // in that line as well as in its points.
  const std::string lot_report = std::string(header) + "Stakeout File: lot.sav\r\n" +
                                 std::string(set_up) + std::string(foresight_3);
  const std::vector<std::string> to_lot{"stakeout", "site.pts", "--station", "1",  "--backsight",
                                        "2",        "--points", "3",         "-o", "lot.sav"};
  cli_run r = run(to_lot);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(file("lot.sav"), "mine\r\nand mine\r\n" + lot_report);
  EXPECT_EQ(run(to_lot).status, 0);
  // The same run a second time adds a whole second report, header included.
  EXPECT_EQ(file("lot.sav"), "mine\r\nand mine\r\n" + lot_report + lot_report);
  std::vector<std::string> replacing = to_lot;
  replacing.push_back("--overwrite");
  EXPECT_EQ(run(replacing).status, 0);
  // With --overwrite both reports and the lines that were there before them are gone.
  EXPECT_EQ(file("lot.sav"), lot_report);
  // Standard output; a run of points.
  r = run(
      {"stakeout", "site.pts", "--station", "1", "--backsight", "2", "--points", "3-4", "-o", "-"});
  EXPECT_EQ(r.status, 0);
  // On standard output the report names its file as the dash that was typed.
  EXPECT_EQ(r.out, std::string(header) + "Stakeout File: -\r\n" + std::string(set_up) +
                       std::string(foresight_3) + std::string(foresight_4));
}

// A station that cannot be set up, or any point asked for that the file
// lacks (each said), appends nothing: every point is looked up first.
TEST_F(Commands, AStationThatCannotBeSetUpOrAMissingPointAppendsNothing) {
  fs.add_file("site.pts", site);
  // A report that already has content makes a stray append visible, which the check after the
  // table relies on.
  fs.add_file("RSO.sav", "earlier work\r\n");
  // Status 2 is for arguments that cannot be understood, such as 7-3 running backwards, and 1 for
  // a file or point that is not there. The file ends at point 4, so 3-6 must name both 5 and 6 in
  // one run, and in 6,3 the good point 3 does not save the report.
  const said_run cases[] = {
      {{"stakeout", "site.pts", "--station", "9", "--backsight", "2"},
       1,
       "quorvel: site.pts: has no point 9\n"},
      {{"stakeout", "site.pts", "--station", "1", "--backsight", "8"},
       1,
       "quorvel: site.pts: has no point 8\n"},
      {{"stakeout", "none.pts", "--station", "1", "--backsight", "2"},
       1,
       "quorvel: none.pts: does not exist\n"},
      {{"stakeout", "site.pts", "--station", "1E99", "--backsight", "2"},
       2,
       "quorvel: stakeout: 1E99 is no point number\n"},
      {{"stakeout", "site.pts", "--station", "1", "--backsight", "2", "--points", "7-3"},
       2,
       "quorvel: stakeout: 7-3 is no run of point numbers\n"},
      {{"stakeout", "site.pts", "--station", "1", "--backsight", "2", "--points", "3-6"},
       1,
       "quorvel: site.pts: has no point 5\nquorvel: site.pts: has no point 6\n"},
      {{"stakeout", "site.pts", "--station", "1", "--backsight", "2", "--points", "6,3", "-o", "-"},
       1,
       "quorvel: site.pts: has no point 6\n"},
  };
  expect_runs(fs, cases);
  EXPECT_EQ(file("RSO.sav"), "earlier work\r\n");
  // The table compares status and standard error alone, so standard output is looked at here:
  // point 3 exists, yet none of its block may be printed before 9 is found missing.
  EXPECT_EQ(run({"stakeout", "site.pts", "--station", "1", "--backsight", "2", "--points", "3,9",
                 "-o", "-"})
                .out,
            "");
}

TEST_F(Commands, PlotWritesThePictureOrSaysWhyNot) {
  fs.add_file("site.pts", site);
  fs.add_file("empty.pts", "");
  EXPECT_EQ(run({"plot", "site.pts"}).status, 0);
  EXPECT_TRUE(file("site.png").starts_with("\x89PNG\r\n"));
  // The same command is refused now, because the run before it left site.png.
  cli_run r = run({"plot", "site.pts"});
  EXPECT_EQ(r.err, "quorvel: site.png: already exists; --overwrite replaces it\n");
  r = run({"plot", "empty.pts"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "quorvel: empty.pts: is empty\n");
  // --overwrite does not lift the rule that a source cannot be its own output; the next check
  // shows that the points are still whole.
  r = run({"plot", "site.pts", "-o", "site.pts", "--overwrite"});
  EXPECT_EQ(r.err, "quorvel: site.pts: is the same file as the source site.pts\n");
  EXPECT_EQ(file("site.pts"), site);
  // --fit: another picture; with a zoom or a pan it is a usage error.
  const std::string first_view = file("site.png");
  // site.png is there from the first run, so --overwrite is needed to get as far as drawing.
  EXPECT_EQ(run({"plot", "site.pts", "--fit", "--overwrite"}).status, 0);
  EXPECT_NE(file("site.png"), first_view);
  r = run({"plot", "site.pts", "--fit", "--pan-x", "3", "--overwrite"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--fit excludes --pan-x"), std::string::npos) << r.err;
}

TEST_F(Commands, PolarFormatsVersionAndHelp) {
  cli_run r = run({"polar", "100", "-100"});
  // The arguments are latitude and departure: 100 north and 100 west give an azimuth of 360 - 45 =
  // 315 and a distance of the square root of 20000, 141.4214.
  EXPECT_EQ(r.out, "Az:  315   N 45 W   Dist:  141.4214\n");
  // 1E300 fits a double but its square does not; the run must fail with a message and not print an
  // infinite distance.
  r = run({"polar", "1E300", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "quorvel: polar: Overflow\n");
  // Zero has to be recognised by value, however it is spelled, with a sign, a fraction or a D
  // exponent. The -- ends the options, so that -0 is read as a number.
  for (const char* zero : {"0", "-0", "0.0", "0D0"}) {
    r = run({"polar", "--", zero, "0"});
    EXPECT_EQ(r.status, 1) << zero;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quorvel: polar: a latitude and departure of 0 have no direction\n");
  }
  EXPECT_EQ(run({"polar", "0", "5"}).out, "Az:  90   N 90 E   Dist:  5\n");  // one 0 is a direction

  r = run({"formats"});
  EXPECT_EQ(r.status, 0);
  // Single lines are looked for, so the list may hold other kinds too. The sdr33 entry is sought
  // together with its options line, which must follow it directly. Both sdr33 and nikon claim
  // .raw, so that extension alone cannot decide between them.
  for (const char* line : {
           "KIND      READ/WRITE  EXTENSIONS        WHAT\n",
           "pts       both        .pts .asc .txt    PTS point file\n",
           "sdr33     read        .sdr .raw         Sokkia SDR33 raw data\n"
           "                                        options: --layout --angle-unit "
           "--coordinate-order\n",
           "dxf       both        .dxf              DXF drawing\n",
           "nikon     read        .raw              Nikon RAW\n",
           "geojson   write       .geojson .json    GeoJSON\n",
       })
    EXPECT_NE(r.out.find(line), std::string::npos) << line;

  r = run({"--version"});
  EXPECT_EQ(r.status, 0);
  // Just the start is fixed, which leaves room for whatever follows the version number.
  EXPECT_TRUE(r.out.starts_with("quorvel 0.1")) << r.out;
  r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* command : {"convert", "plot", "stakeout", "polar", "formats"})
    EXPECT_NE(r.out.find(command), std::string::npos) << command;
  r = run({"convert", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("--first-number"), std::string::npos);
  // Help that was asked for goes to standard output with status 0, and standard error stays empty.
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace quorvel::cli
