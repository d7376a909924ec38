// `quorvel convert` of field data as the surveyor meets it: the summary
// line each conversion ends with, the conversion that yields no point
// failing, --strict, --duplicates, and the SDR33 options over the header.

#include <gtest/gtest.h>

#include <string>

#include "cli_fixture.hpp"

namespace quorvel::cli {
namespace {

using namespace quorvel::testing;

// A SurvCE job: a GPS base without its grid, a setup oriented on a stored
// point, a side shot, an offset record this program does not read, and a
// shot of the backsight point again from the same setup, 2 mm off.
constexpr std::string_view job_rw5 =
    "JB,NMJOB,DT08-22-2024\r\n"
    "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\n"
    "BP,PN967,LA45.15,LN-66.03,EL-10.4410,--\r\n"
    "SP,PN2,N 1100.000,E 1000.000,EL100.000,--BS\r\n"
    "OC,OP1,N 1000.000,E 1000.000,EL100.000\r\n"
    "LS,HI1.500,HR1.500\r\n"
    "BK,OP1,BP2,BS,BC0.0000\r\n"
    "SS,OP1,FP3,AR90.0000,ZE90.0000,SD10.000,--CURB\r\n"
    "OF,OP1,FP3,OS1.0\r\n"
    "SS,OP1,FP3,AR90.0000,ZE90.0000,SD10.004,--CURB\r\n";

using FieldConversion = cli_in_memory;

TEST_F(FieldConversion, EndsWithItsSummaryUnlessQuiet) {
  fs.add_file("job.rw5", job_rw5);
  const cli_run r = run({"convert", "job.rw5"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "quorvel: job.rw5: 3 points from 1 setup; skipped 2 records: line 3 (BP, a GPS "
            "base), line 9 (OF); 1 repeated shot averaged\n");
  // 3 at the mean of its two shots.
  EXPECT_EQ(file("job.pts"),
            "2, 1100, 1000, 100,BS\r\n1, 1000, 1000, 100,\r\n3, 1000, 1010.002, 100,CURB\r\n");
  const cli_run quiet = run({"convert", "job.rw5", "-q", "--overwrite"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "");
}

TEST_F(FieldConversion, DuplicatesFirstOrAll) {
  fs.add_file("job.rw5", job_rw5);
  EXPECT_EQ(run({"convert", "job.rw5", "a.pts", "-q", "--duplicates", "first"}).status, 0);
  EXPECT_NE(file("a.pts").find("3, 1000, 1010, 100,CURB\r\n"), std::string::npos) << file("a.pts");
  EXPECT_EQ(run({"convert", "job.rw5", "b.pts", "-q", "--duplicates", "all"}).status, 0);
  EXPECT_NE(file("b.pts").find("3, 1000, 1010, 100,CURB\r\n3, 1000, 1010.004, 100,CURB\r\n"),
            std::string::npos)
      << file("b.pts");
  EXPECT_EQ(run({"convert", "job.rw5", "-q", "--duplicates", "some"}).status, 2);
}

// A reading that gives no point fails, saying what it skipped, and writes
// nothing; --strict fails on any record skipped or setup unplaced.
TEST_F(FieldConversion, NoPointOrStrictFails) {
  fs.add_file("gps.rw5", "JB,NMGPS\r\nBP,PN967,LA45.15,LN-66.03,EL-10.4410,--\r\n");
  fs.add_file("job.rw5", job_rw5);
  fs.add_file("shots.gsi", "110001+00000001 21.324+00000000 22.324+09000000 31...0+00010000 \r\n");
  const said_run runs[] = {
      {{"convert", "gps.rw5"},
       1,
       "quorvel: gps.rw5: holds no point; skipped 1 record: line 2 (BP, a GPS base)\n"},
      {{"convert", "job.rw5", "--strict"},
       1,
       "quorvel: job.rw5: --strict: skipped 2 records: line 3 (BP, a GPS base), line 9 (OF)\n"},
      {{"convert", "shots.gsi", "--strict"},
       1,
       "quorvel: shots.gsi: --strict: the shots from line 1 have neither coordinates nor "
       "orientation: reduced at 0, 0, 0 on their circle\n"},
  };
  expect_runs(fs, runs);
  EXPECT_EQ(file("gps.pts"), "<none>");
  // A drawing of faces alone gives the DXF import no point either.
  fs.add_file("faces.dxf",
              "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n3DFACE\r\n  8\r\n0\r\n 10\r\n1\r\n"
              " 20\r\n2\r\n 30\r\n3\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  const said_run faces[] = {
      {{"convert", "faces.dxf", "--points-only"},
       1,
       "quorvel: faces.dxf: holds no point that the DXF import takes (a POINT, the start of a "
       "LINE, the centre of a CIRCLE, in the model space)\n"}};
  expect_runs(fs, faces);
  EXPECT_EQ(file("job.pts"), "<none>");
  EXPECT_EQ(file("shots.pts"), "<none>");
}

// The SDR33 import says its summary too; a header it cannot read stops it
// with its reason and the option that says it; the option reads the file.
TEST_F(FieldConversion, Sdr33SummaryAndItsHeader) {
  const std::string records =
      "02TP               11000.000        2000.000        100.000         1.500           \r\n"
      "07TP               1               90.00000         0.00000         \r\n"
      "09F1               1               2100.000         90.00000        90.00000        \r\n"
      "09F1               1               3                 90.00000        10.00000        \r\n";
  fs.add_file("job.sdr", "00NMSDR33 V04-04.02     01-JAN-08 00:00 111111\r\n" + records);
  fs.add_file("odd.sdr", "00NMSDR33 V04-04.02     01-JAN-08 00:00 711111\r\n" + records);
  const said_run runs[] = {
      {{"convert", "job.sdr"},
       0,
       "quorvel: job.sdr: 2 points from 1 setup; skipped 1 record: line 5 (an observation "
       "without a distance)\n"},
      {{"convert", "odd.sdr"},
       1,
       "quorvel: odd.sdr: the 00NM header's angle unit \"7\" (column 41) at line 1 is none of 1 "
       "(degrees), 2 (gons) and 4 (mils); --angle-unit names it\n"},
      {{"convert", "odd.sdr", "-q", "--overwrite", "--angle-unit", "degrees"}, 0, ""},
  };
  expect_runs(fs, runs);
  EXPECT_EQ(file("odd.pts"), file("job.pts"));
}

}  // namespace
}  // namespace quorvel::cli
