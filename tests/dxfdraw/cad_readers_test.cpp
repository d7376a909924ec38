// The drawings of the drafting command open in two independent DXF readers,
// ezdxf and GDAL, with no error, and ezdxf's audit fixes nothing in them:
// every linetype and layer they name is defined. Skipped where they are not
// installed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "drafting_fixture.hpp"

namespace quorvel::dxfdraw::test {
namespace {

bool installed(const char* probe) { return std::system(probe) == 0; }

bool ezdxf_installed() {
  static const bool yes = installed("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1");
  return yes;
}
bool gdal_installed() {
  static const bool yes = installed("command -v ogrinfo >/dev/null 2>&1");
  return yes;
}

// ezdxf loads the file and its audit, the checks of a CAD program that
// audits on opening, finds nothing to fix; GDAL reads it and says nothing of
// an error or a warning.
void expect_readers_load(const std::string& name) {
  SCOPED_TRACE(name);
  ASSERT_TRUE(file_exists(name));
  if (ezdxf_installed()) {
    EXPECT_EQ(
        std::system(("/usr/bin/python3 " QUORVEL_SOURCE_DIR "/tests/support/cad_check.py audit " +
                     name + " >audit.out 2>&1")
                        .c_str()),
        0)
        << read_file("audit.out");
  } else if (gdal_installed()) {
    EXPECT_EQ(std::system(("ogrinfo -ro -al " + name + " >ogr.out 2>&1").c_str()), 0)
        << read_file("ogr.out");
    const std::string said = read_file("ogr.out");
    EXPECT_EQ(said.find("ERROR"), std::string::npos) << said;
    EXPECT_EQ(said.find("Warning"), std::string::npos) << said;
  }
}

class CadReaders : public DraftingJob {
 protected:
  void SetUp() override {
    if (!ezdxf_installed() && !gdal_installed()) GTEST_SKIP() << "neither ezdxf nor ogrinfo";
    DraftingJob::SetUp();
  }
};

TEST_F(CadReaders, ReadTheDrawingsOfEveryEnd) {
  // Lines, curves both ways and a layer change, ended with Q.
  run(std::string(to_first_point) +
      "1{Enter}3{Enter}*10{Enter}2{Enter}r{Enter}n{Enter}edge{Enter}*10{Enter}1{Enter}L{Enter}"
      "q{Enter}");
  expect_readers_load("job.DXF");

  // An empty Layers.Dat: an empty layer name, no colour, no linetype; scale
  // 5 gives texts of height 0.
  write_file("Layers.Dat", "");
  p.state.drafting = {};
  run("job.pts{Enter}empty{Enter}5{Enter}{Enter}1{Enter}2{Enter}*10{Enter}3{Enter}l{Enter}q{"
      "Enter}");
  expect_readers_load("empty.DXF");

  // An empty Layers.Dat after a run that chose CURB: the lines keep its
  // DASHED, which the drawing defines all the same.
  write_file("Layers.Dat", job_layers);
  run(std::string(to_first_point) + "q{Enter}");
  write_file("Layers.Dat", "");
  run("job.pts{Enter}kept{Enter}{Enter}any{Enter}1{Enter}2{Enter}q{Enter}");
  EXPECT_NE(read_file("kept.DXF").find("\r\nLINE\r\n 8 \r\nANY\r\n 6 \r\nDASHED\r\n"),
            std::string::npos);
  expect_readers_load("kept.DXF");

  // Ended by the radii check, and by a failure (a point number 0 in the
  // source).
  write_file("Layers.Dat", job_layers);
  write_file("far.pts", std::string(job_pts) + "4,1100.03,1000,0,FAR\r\n");
  run("far.pts{Enter}radii{Enter}{Enter}curb{Enter}1{Enter}*10{Enter}4{Enter}l{Enter}");
  expect_readers_load("radii.DXF");
  write_file("zero.pts", std::string(job_pts) + "0,5,5,5,ZERO\r\n");
  run_until_keys_run_out("zero.pts{Enter}failed{Enter}{Enter}x");
  expect_readers_load("failed.DXF");
}

TEST_F(CadReaders, ReadTheDrawingOfTheExampleJob) {
  // The README's session on the example job, with its Layers.Dat: a curb
  // line and curve, the lot lines, the building.
  for (const char* name : {"site.pts", "Layers.Dat"})
    std::filesystem::copy_file(std::filesystem::path(QUORVEL_SOURCE_DIR) / "examples" / name, name,
                               std::filesystem::copy_options::overwrite_existing);
  p.state.drafting = {};
  run("site.pts{Enter}site{Enter}{Enter}curb{Enter}20{Enter}21{Enter}27{Enter}*30{Enter}28{Enter}"
      "L{Enter}n{Enter}lot{Enter}10{Enter}11{Enter}12{Enter}13{Enter}10{Enter}n{Enter}bldg{Enter}"
      "60{Enter}61{Enter}62{Enter}63{Enter}60{Enter}q{Enter}");
  const std::string drawing = read_file("site.DXF");
  EXPECT_NE(drawing.find("\r\nARC\r\n 8 \r\nCURB\r\n 6 \r\nDASHED\r\n"), std::string::npos);
  expect_readers_load("site.DXF");
}

TEST_F(CadReaders, ReadCoordinatesThatTakeAnExponent) {
  // Printed with 16 digits these need an exponent, which a drawing writes
  // with "E".
  write_file("tiny.pts",
             "1,-.070545168000000007,.0123456789012345678,0,A\r\n"
             "2,1E17,-2.5E-5,0,B\r\n");
  run("tiny.pts{Enter}tiny{Enter}{Enter}curb{Enter}1{Enter}2{Enter}q{Enter}");
  const std::string drawing = read_file("tiny.DXF");
  EXPECT_NE(drawing.find("-7.054516800000001E-02"), std::string::npos);
  EXPECT_EQ(drawing.find("D+"), std::string::npos);
  EXPECT_EQ(drawing.find("D-"), std::string::npos);
  expect_readers_load("tiny.DXF");
}

TEST_F(CadReaders, ReadTheDrawingOfARealSurvey) {
  const std::filesystem::path samples = shared_samples("pts");
  if (samples.empty()) GTEST_SKIP() << "no shared samples";
  // Copied here: a long path typed at the prompt would wrap and scroll.
  std::filesystem::copy_file(samples / "bezitopo_topo0.asc", "topo0.asc");
  run("topo0.asc{Enter}topo{Enter}20{Enter}curb{Enter}1{Enter}2{Enter}3{Enter}q{Enter}");
  EXPECT_EQ(p.row(3), "topo0.asc( 1311  points)");
  expect_readers_load("topo.DXF");
}

}  // namespace
}  // namespace quorvel::dxfdraw::test
