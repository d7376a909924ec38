// Every kind read to every kind written, in one step: a small file of each
// readable kind holding the same two places, converted to each writable
// kind, and what was written read back (or, for GeoJSON and KML, counted;
// for GeoPackage and Shapefile, counted by GDAL's ogrinfo): the places as
// the source gave them. A pair that cannot be written says why.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cli_fixture.hpp"
#include "formats/kinds.hpp"
#include "support/headless_program.hpp"

namespace quorvel::cli {
namespace {

using namespace quorvel::testing;

// Columns from 1, as the .crd import cuts them.
std::string crd_point(std::string_view number, std::string_view northing, std::string_view easting,
                      std::string_view elevation) {
  std::string line(79, ' ');
  line.replace(0, 2, "@D");
  auto put = [&](std::size_t first, std::size_t last, std::string_view text) {
    line.replace(last - text.size(), text.size(), text);
    (void)first;
  };
  put(12, 15, number);
  put(48, 59, northing);
  put(60, 71, easting);
  put(73, 79, elevation);
  return line + "\r\n";
}

std::string dxf_point(std::string_view x, std::string_view y) {
  return "  0\r\nPOINT\r\n  8\r\n0\r\n 10\r\n" + std::string(x) + "\r\n 20\r\n" + std::string(y) +
         "\r\n 30\r\n0\r\n";
}

struct source_case {
  const char* kind;
  const char* file;
  std::string bytes;
};

// The places N 5000 E 4000 and N 5010.5 E 4020.25 in each readable kind
// (the raw GTS: two shots at 45 and 135 degrees, since the DXF import takes
// no point on an axis).
std::vector<source_case> sources() {
  return {
      {"pts", "a.pts", "1,5000,4000,100,CP\r\n2,5010.5,4020.25,101.5,IP\r\n"},
      {"sdr33", "a.sdr",
       "08KI1   5000      4000      100       CP\r\n08KI2   5010.5    4020.25   101.5     IP\r\n"},
      {"crd", "a.crd",
       "TAMBERLYN\r\nJOB\r\n" + crd_point("1", "5000.000", "4000.000", "100.00") +
           "@C         CP\r\n" + crd_point("2", "5010.500", "4020.250", "101.50") +
           "@C         IP\r\n@C         END\r\n"},
      {"cin", "a.cin",
       " Set Units Feet\r\n Store 1 5000 4000 100 *CP* /\r\n Store 2 5010.5 4020.25 101.5 *IP* "
       "/\r\n"},
      {"hp48", "a.h48",
       "%%HP: T(1)A(D)F(.);\r\nDIR\r\n P1\r\n{ 5000 4000 100 CP }\r\n P2\r\n"
       "{ 5010.5 4020.25 101.5 IP }\r\nEND\r\n"},
      {"dxf", "a.dxf",
       "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" + dxf_point("4000", "5000") +
           dxf_point("4020.25", "5010.5") + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n"},
      {"gsi", "a.gsi",
       "110001+00000001 81..00+04000000 82..00+05000000 83..00+00100000\r\n"
       "110002+00000002 81..00+04020250 82..00+05010500 83..00+00101500\r\n"},
      {"rw5", "a.rw5",
       "JB,NMJOB\r\nSP,PN1,N 5000.000,E 4000.000,EL100.000,--CP\r\n"
       "SP,PN2,N 5010.500,E 4020.250,EL101.500,--IP\r\n"},
      {"nikon", "a.raw",
       "CO,Nikon RAW data format V2.00\nCO,Coord Order: NEZ\nMP,1,,5000.000,4000.000,100.000,CP\n"
       "MP,2,,5010.500,4020.250,101.500,IP\n"},
      {"gts", "a.gts",
       "\x02_'ST1_(_)1.500_+7_ ?+00010000m1000000+0500000g+00010000t**+00+00000_*CURB_,1.200"
       "_+8_ ?+00010000m1000000+1500000g+00010000t**+00+00000_*_0123\x03\n\x04\n"},
      {"csv", "a.csv", "1,5000,4000,100,CP\r\n2,5010.5,4020.25,101.5,IP\r\n"},
      {"jobxml", "a.jxl",
       "<JOBFile><FieldBook><PointRecord><Name>1</Name><Code>CP</Code><Grid><North>5000</North>"
       "<East>4000</East><Elevation>100</Elevation></Grid></PointRecord>\n<PointRecord><Name>2"
       "</Name><Grid><North>5010.5</North><East>4020.25</East><Elevation>101.5</Elevation></Grid>"
       "</PointRecord></FieldBook></JOBFile>\n"},
      {"area", "a.are",
       "5=1\r\n4=CP\r\n37=5000\r\n38=4000\r\n39=100\r\n5=2\r\n37=5010.5\r\n38=4020.25\r\n"
       "39=101.5\r\n"},
      {"zeiss", "a.r5",
       "For R5|Adr 0001|KR CP    1|X     5000.000 m   |Y     4000.000 m   |Z      100.000 m   |\r\n"
       "For R5|Adr 0002|KR IP    2|X     5010.500 m   |Y     4020.250 m   |Z      101.500 m   "
       "|\r\n"},
      {"tcr705", "a.txt",
       "SETUP SN 1\r\n  1,  4000.000,  5000.000,  100.000, CP ----\r\n"
       "  2,  4020.250,  5010.500,  101.500, IP ----\r\n"},
      {"tps1200", "a.dat",
       "System 1200 Data Export - File Begin\r\n\r\nPoints\r\n------\r\n"
       "Point ID     E          N          H         Class   Point Code\r\n"
       "1            4000.000   5000.000   100.000   MEAS    CP\r\n"
       "2            4020.250   5010.500   101.500   MEAS    IP\r\n"},
      {"landxml", "a.xml",
       "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\">\n"
       "<CgPoints><CgPoint name=\"1\" code=\"CP\">5000 4000 100</CgPoint>\n"
       "<CgPoint name=\"2\" code=\"IP\">5010.5 4020.25 101.5</CgPoint></CgPoints></LandXML>\n"},
  };
}

std::size_t count_of(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + what.size()))
    ++n;
  return n;
}

using EveryKind = cli_in_memory;

TEST_F(EveryKind, EachReaderToEachWriterInOneStep) {
  const std::vector<source_case> all = sources();
  std::size_t pairs = 0;
  for (const source_case& s : all) {
    const formats::format_kind* from = formats::kind_named(s.kind);
    ASSERT_NE(from, nullptr);
    fs.add_file(s.file, s.bytes);
    // What the source holds, read by its own reader.
    const formats::read_result expected = formats::read_bytes(*from, s.bytes);
    ASSERT_TRUE(expected.ok()) << s.kind << ": " << core::failure_words(*expected.failure);
    ASSERT_FALSE(expected.points.empty()) << s.kind;
    for (const formats::format_kind& to : formats::format_kinds()) {
      if (!to.write) continue;
      SCOPED_TRACE(std::string(s.kind) + " to " + std::string(to.name));
      const std::string output = "out." + std::string(to.name);
      const cli_run r = run({"convert", s.file, "--from", s.kind, "--to", std::string(to.name),
                             "-o", output, "--overwrite", "--crs", "EPSG:32633", "-q"});
      ASSERT_EQ(r.status, 0) << r.err;
      const std::string written = file(output.c_str());
      ++pairs;
      if (!to.read) {
        const std::size_t features =
            to.name == "kml" ? count_of(written, "<Placemark>") : count_of(written, "\"Feature\"");
        EXPECT_EQ(features, expected.points.size()) << written;
        continue;
      }
      const formats::read_result back = formats::read_bytes(to, written);
      ASSERT_TRUE(back.ok()) << core::failure_words(*back.failure) << "\n" << written;
      ASSERT_EQ(back.points.size(), expected.points.size()) << written;
      for (std::size_t i = 0; i < back.points.size(); ++i) {
        EXPECT_NEAR(back.points[i].northing, expected.points[i].northing, 0.00005) << written;
        EXPECT_NEAR(back.points[i].easting, expected.points[i].easting, 0.00005) << written;
        // The drawing keeps no elevation, the DXF import giving 0.
        if (to.name != "dxf") {
          EXPECT_NEAR(back.points[i].elevation, expected.points[i].elevation, 0.0005) << written;
        }
      }
    }
  }
  EXPECT_EQ(pairs, all.size() * 8);  // every writer of the table took every reader's points
}

// The kinds written by name through GDAL, on the system's own files: each
// reader's points, as many features as ogrinfo counts.
class EveryKindByName : public in_temp_dir {};

TEST_F(EveryKindByName, EachReaderToEachKindWrittenByName) {
  if (std::system("command -v ogrinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ogrinfo";
  std::size_t pairs = 0;
  for (const source_case& s : sources()) {
    write_file(s.file, s.bytes);
    const formats::read_result expected =
        formats::read_bytes(*formats::kind_named(s.kind), s.bytes);
    for (const formats::format_kind& to : formats::format_kinds()) {
      if (!to.write_files) continue;
      SCOPED_TRACE(std::string(s.kind) + " to " + std::string(to.name));
      const std::string output = "out" + std::string(to.extensions.front());
      const cli_run r = run_cli({"convert", s.file, "--from", s.kind, "--to", std::string(to.name),
                                 "-o", output, "--overwrite", "--crs", "EPSG:32633", "-q"});
      ASSERT_EQ(r.status, 0) << r.err;
      std::unique_ptr<FILE, int (*)(FILE*)> info(popen(("ogrinfo -so -al " + output).c_str(), "r"),
                                                 pclose);
      std::string said;
      for (char b[4096]; std::size_t n = std::fread(b, 1, sizeof b, info.get());) said.append(b, n);
      EXPECT_NE(said.find("Feature Count: " + std::to_string(expected.points.size())),
                std::string::npos)
          << said;
      ++pairs;
    }
  }
  EXPECT_EQ(pairs, sources().size() * 2);  // GeoPackage and Shapefile took every reader's points
}

// The pairs whose writer cannot hold a point say why, and write nothing;
// a drawing holds any.
TEST_F(EveryKind, AWriterRefusesWhatItCannotHold) {
  fs.add_file("ids.csv", "STN1,5000,4000,100,CP\r\n40000,5001,4001,101,IP\r\n");
  const said_run cases[] = {
      {{"convert", "ids.csv", "--to", "hp48", "--keep-ids", "-o", "a.h48"},
       1,
       "quorvel: ids.csv: an HP48 listing names its points by number: point STN1 cannot keep its "
       "id (leave out --keep-ids)\n"},
      {{"convert", "ids.csv", "--from", "kml"},
       2,
       "quorvel: --from: kml is no kind that is read: 'quorvel formats' lists them\n"
       "Try 'quorvel --help' for more information.\n"},
  };
  expect_runs(fs, cases);
  EXPECT_EQ(fs.all_names(), std::vector<std::string>{"ids.csv"});
  // A drawing holds any point: its number text shows an id kept or a
  // number past the drafting's 32767.
  EXPECT_EQ(run({"convert", "ids.csv", "--to", "dxf", "--keep-ids", "-o", "a.dxf"}).status, 0);
  EXPECT_NE(file("a.dxf").find(" 1 \r\nSTN1\r\n"), std::string::npos);
  EXPECT_EQ(run({"convert", "ids.csv", "--to", "dxf", "-o", "b.dxf"}).status, 0);
  EXPECT_NE(file("b.dxf").find(" 1 \r\n 40001 \r\n"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::cli
