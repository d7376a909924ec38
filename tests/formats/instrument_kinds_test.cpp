// The readers of Trimble JobXML and AREA, the Zeiss Elta formats and the
// Leica TCR 705 and System 1200 text: small files that show each way to a
// point, the reports of what is left out, the refusals of other files with
// their lines, and the shared samples against the peer reader and the
// instruments' own numbers.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "formats_fixture.hpp"
#include "support/headless_program.hpp"

namespace quorvel::formats::testing {
namespace {

using quorvel::testing::read_file;

point only(const read_result& r, std::string_view id) {
  const std::vector<point> found = named(r, id);
  EXPECT_EQ(found.size(), 1u) << id;
  return found.empty() ? point{} : found.front();
}

std::size_t skipped(const read_result& r, std::string_view what) {
  for (const skipped_records& s : r.report.skipped)
    if (s.what == what) return s.count;
  return 0;
}

constexpr double degree = 3.14159265358979323846 / 180;

// JobXML: a keyed-in Grid, a Grid without elevation, an observation from a
// station placed on point 1, oriented on point 2 and its target's height,
// one whose ComputedGrid the controller gave, and a deleted point.
const char* const jobxml_job = R"(<?xml version="1.0" encoding="UTF-8"?>
<JOBFile jobName="T" version="5.72">
  <FieldBook>
    <UnitsRecord ID="01"><DistanceUnits>USSurveyFeet</DistanceUnits>
      <AngleUnits>DMSDegrees</AngleUnits><CoordinateOrder>East-North-Elevation</CoordinateOrder>
    </UnitsRecord>
    <PointRecord ID="02"><Name>1</Name><Code>CP</Code><Deleted>false</Deleted>
      <Grid><North>1000.000</North><East>2000.000</East><Elevation>100.000</Elevation></Grid>
    </PointRecord>
    <PointRecord ID="03"><Name>2</Name><Code>CP</Code>
      <Grid><North>1000</North><East>2100</East></Grid></PointRecord>
    <StationRecord ID="s1"><StationName>1</StationName><TheodoliteHeight>1.5</TheodoliteHeight>
    </StationRecord>
    <TargetRecord ID="t1"><TargetHeight>1.8</TargetHeight></TargetRecord>
    <BackBearingRecord ID="b1"><Station>1</Station><BackSight>2</BackSight>
      <Face1HorizontalCircle>10</Face1HorizontalCircle></BackBearingRecord>
    <PointRecord ID="04"><Name>3</Name><Code>TOPO &amp; EDGE</Code>
      <Circle><HorizontalCircle>100</HorizontalCircle><VerticalCircle>85</VerticalCircle>
        <EDMDistance>10</EDMDistance></Circle>
      <StationID>s1</StationID><TargetID>t1</TargetID><BackBearingID>b1</BackBearingID>
    </PointRecord>
    <PointRecord ID="05"><Name>4</Name>
      <Circle><HorizontalCircle>50</HorizontalCircle><VerticalCircle>90</VerticalCircle>
        <EDMDistance>20</EDMDistance></Circle><StationID>s1</StationID>
      <ComputedGrid><North>990.12345678</North><East>2000.25</East><Elevation>99</Elevation>
      </ComputedGrid></PointRecord>
    <PointRecord ID="06"><Name>5</Name><Deleted>true</Deleted>
      <Grid><North>0</North><East>0</East><Elevation>0</Elevation></Grid></PointRecord>
  </FieldBook>
</JOBFile>
)";

TEST(JobXml, GridObservationComputedGridAndDeleted) {
  const read_result r = read_as("jobxml", jobxml_job);
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  ASSERT_EQ(r.points.size(), 4u);
  const point one = only(r, "1");
  EXPECT_AT(one, 1000, 2000, 100);
  EXPECT_EQ(one.decimals.northing, 3);
  EXPECT_EQ(one.description, "CP");
  EXPECT_EQ(only(r, "2").elevation, no_elevation);
  // Azimuth to the backsight 90, read 10: the circle 100 is the azimuth 180.
  const place three = hand_polar({1000, 2000, 100}, 1.5, 1.8, 90 + (100 - 10), 85, 10);
  const point p3 = only(r, "3");
  EXPECT_AT(p3, three.northing, three.easting, three.elevation);
  EXPECT_EQ(p3.description, "TOPO & EDGE");
  // The controller's own reduction, its digits as written.
  const point four = only(r, "4");
  EXPECT_EQ(four.northing, 990.12345678);
  EXPECT_EQ(four.decimals.northing, 8);
  EXPECT_TRUE(named(r, "5").empty());
  EXPECT_EQ(skipped(r, "a deleted point"), 1u);
  EXPECT_EQ(r.report.setups, 1u);
  // The file holds metres whatever the controller showed.
  EXPECT_EQ(r.unit, linear_unit::metre);
  ASSERT_EQ(r.report.notes.size(), 1u);
  EXPECT_EQ(r.report.notes[0],
            "the controller showed USSurveyFeet; the file holds metres, as written");
}

// Records on one line keep the digits each wrote.
TEST(JobXml, DigitsOfRecordsOnOneLine) {
  const read_result r = read_as(
      "jobxml",
      "<JOBFile><FieldBook><PointRecord><Name>1</Name><Grid><North>5000.10</North><East>4000."
      "125</East></Grid></PointRecord><PointRecord><Name>2</Name><Grid><North>5010.5</North>"
      "<East>4020.2500</East></Grid></PointRecord></FieldBook></JOBFile>");
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[0].decimals.northing, 2);
  EXPECT_EQ(r.points[0].decimals.easting, 3);
  EXPECT_EQ(r.points[1].decimals.easting, 4);
}

// A station the file never placed, and one without a backsight: said, and
// reduced as the notes say.
TEST(JobXml, UnplacedAndUnorientedSetupsAreSaid) {
  const std::string job = R"(<JOBFile><FieldBook>
    <StationRecord ID="s1"><StationName>9</StationName><TheodoliteHeight>0</TheodoliteHeight></StationRecord>
    <PointRecord ID="a"><Name>A</Name><Circle><HorizontalCircle>90</HorizontalCircle>
      <VerticalCircle>90</VerticalCircle><EDMDistance>10</EDMDistance></Circle><StationID>s1</StationID></PointRecord>
    <PointRecord ID="b"><Name>9</Name><Grid><North>500</North><East>500</East><Elevation>5</Elevation></Grid></PointRecord>
    <StationRecord ID="s2"><StationName>9</StationName><TheodoliteHeight>1</TheodoliteHeight></StationRecord>
    <PointRecord ID="c"><Name>B</Name><Circle><HorizontalCircle>0</HorizontalCircle>
      <VerticalCircle>90</VerticalCircle><EDMDistance>10</EDMDistance></Circle><StationID>s2</StationID></PointRecord>
    <PointRecord ID="d"><Name>C</Name><Code>X</Code></PointRecord>
    </FieldBook></JOBFile>)";
  const read_result r = read_as("jobxml", job);
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  EXPECT_AT(only(r, "A"), 0, 10, 0);
  EXPECT_AT(only(r, "B"), 510, 500, 6);
  EXPECT_EQ(skipped(r, "a point record without coordinates or an observation"), 1u);
  EXPECT_EQ(r.report.unplaced,
            (std::vector<std::string>{"the setup at line 2 (station 9) has neither coordinates nor "
                                      "orientation: reduced at 0, 0, 0 on its circle",
                                      "the setup at line 6 (station 9) has no orientation: its "
                                      "circle readings taken as azimuths"}));
}

// AREA: a point's code, its note when it has no code, no elevation, a
// station and its backsight (a setup, no points; the station's place,
// which no point record gives, said) and a shot without coordinates, left
// out and said.
TEST(TrimbleArea, PointsCodesNotesAndAShotWithoutCoordinates) {
  const read_result r =
      read_as("area",
              "5=1\r\n4=FIX\r\n6=0.000\r\n37=500.000\r\n38=400.000\r\n39=10.000\r\n"
              "0=Measured point\r\n"
              "5=2\r\n0=a note only\r\n37=501\r\n38=401.5\r\n"
              "2=100\r\n37=1\r\n38=2\r\n39=3\r\n62=4\r\n37=500\r\n38=400\r\n"
              "21=0\r\n3=1.5\r\n"
              "5=3\r\n4=TOPO\r\n7=10\r\n8=90\r\n9=5\r\n"
              "5=4\r\n37=500\r\n38=400\r\n");
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  ASSERT_EQ(r.points.size(), 3u);
  const point one = only(r, "1");
  EXPECT_AT(one, 500, 400, 10);
  EXPECT_EQ(one.description, "FIX");
  EXPECT_EQ(one.decimals.easting, 3);
  const point two = only(r, "2");
  EXPECT_EQ(two.easting, 401.5);
  EXPECT_EQ(two.elevation, no_elevation);
  EXPECT_EQ(two.description, "a note only");
  EXPECT_EQ(r.report.setups, 1u);
  ASSERT_EQ(r.report.skipped.size(), 2u);
  EXPECT_EQ(r.report.skipped[0].what, "a shot without coordinates");
  EXPECT_EQ(r.report.skipped[0].lines, std::vector<std::size_t>{21});
  // The backsight 4 is given by the point after it.
  EXPECT_EQ(r.report.skipped[1].what, "a station's coordinates that no point record gives");
  EXPECT_EQ(r.report.skipped[1].lines, std::vector<std::size_t>{12});
}

// A Zeiss M5 line: the point's block of 12 characters of number and 5 of
// code, and up to three values of a type, a number and a unit.
std::string m5(int address, std::string_view id, std::string_view code,
               std::vector<std::string> values) {
  std::ostringstream line;
  std::string number(5, '0');
  const std::string a = std::to_string(address);
  number.replace(5 - a.size(), a.size(), a);
  std::string head = "PI1" + std::string(20 - id.size(), ' ') + std::string(id) + std::string(code);
  head.resize(31, ' ');
  line << "For M5|Adr " << number << "|" << head;
  for (std::size_t i = 0; i < 3; ++i) {
    std::string v = i < values.size() ? values[i] : "";
    v.resize(22, ' ');
    line << "|" << v;
  }
  return line.str() + "| \r\n";
}
std::string m5_text(int address, std::string_view text, std::vector<std::string> values = {}) {
  std::string line = m5(address, "", "", std::move(values));
  const std::string t = "TI  " + std::string(text);
  line.replace(17, t.size(), t);
  line.replace(17 + t.size(), 31 - t.size(), std::string(31 - t.size(), ' '));
  return line;
}

// The orientation (backsight A, station S, Om in gons, scale m), the
// heights, then a shot of Hz, V1 and SD and one of HD and h.
TEST(Zeiss, PolarShotsFromTheOrientation) {
  const std::string file =
      m5_text(1, "OR.COOR") + m5(2, "0", "A", {"X 1000.000 m", "Y 2100.000 m"}) +
      m5_text(3, "", {"m 0.999000", "Om 10.0000 grd"}) +
      m5(4, "0", "S", {"X 1000.000 m", "Y 2000.000 m", "Z 100.000 m"}) + m5_text(5, "POLAR") +
      m5_text(6, "INPUT", {"th 1.800 m", "ih 1.500 m"}) +
      m5(7, "10", "TOPO", {"Hz 100.0000 grd", "V1 95.0000 grd", "SD 10.000 m"}) +
      m5(8, "11", "", {"Hz 200.0000 grd", "HD 20.000 m", "h 1.000 m"}) +
      m5(9, "12", "EDGE", {"X 990.000 m", "Y 2010.000 m", "Z 99.500 m"}) +
      m5(10, "13", "", {"Hz 1.0000 grd", "V1 0.0000 grd", "HD 5.000 m"});
  const read_result r = read_as("zeiss", file);
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  ASSERT_EQ(r.points.size(), 4u);
  EXPECT_AT(only(r, "0"), 1000, 2000, 100);  // the station, a point of the job
  // Azimuth Hz + Om, 110 gons; the horizontal distance times m.
  const double zenith = 95 * 0.9 * degree, azimuth = 110 * 0.9 * degree;
  const double horizontal = 10 * std::sin(zenith) * 0.999;
  const point ten = only(r, "10");
  EXPECT_AT(ten, 1000 + horizontal * std::cos(azimuth), 2000 + horizontal * std::sin(azimuth),
            100 + 1.5 + 10 * std::cos(zenith) - 1.8);
  EXPECT_EQ(ten.description, "TOPO");
  const double second = 210 * 0.9 * degree;
  EXPECT_AT(only(r, "11"), 1000 + 20 * 0.999 * std::cos(second),
            2000 + 20 * 0.999 * std::sin(second), 101);
  EXPECT_AT(only(r, "12"), 990, 2010, 99.5);  // X is the northing
  EXPECT_EQ(r.report.setups, 1u);
  EXPECT_EQ(r.report.notes, std::vector<std::string>{
                                "the backsight of the orientation at line 2, oriented by Om and no "
                                "point"});
  // A horizontal distance straight up: no place (a fuzzer's finding).
  EXPECT_EQ(skipped(r, "a shot that gives no place"), 1u);
  EXPECT_TRUE(r.report.unplaced.empty());
}

// REC 500 in its columns: the same shot, its angles in gons unnamed.
TEST(Zeiss, Rec500ShotsInColumns) {
  auto line = [](int address, std::string_view id, std::string_view code, std::string_view rest) {
    std::string l(79, ' ');
    const std::string a = std::to_string(address);
    l.replace(7 - a.size(), a.size(), a);
    l.replace(27 - id.size(), id.size(), id);
    l.replace(27, code.size(), code);
    l.replace(36, rest.size(), rest);
    return l + "\r\n";
  };
  std::string file = "   0001 OR.COOR" + std::string(64, ' ') + "\r\n";
  file += line(2, "0", "S", "X     1000.000 Y     2000.000 Z   100.000");
  file += line(3, "", "", "m     1.000000 Om      0.0000");
  file += line(4, "7", " 0863", "Hz     50.0000 V1    100.0000 SD    10.000");
  file += "END" + std::string(76, ' ') + "\r\n";
  const read_result r = read_as("zeiss", file);
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  EXPECT_AT(only(r, "7"), 1000 + 10 * std::cos(45 * degree), 2000 + 10 * std::sin(45 * degree),
            100);
  EXPECT_EQ(only(r, "7").description, "0863");
}

// TCR 705: the header's free lines, the setups, the code without its
// padding, nothing after "File End." (a point line there said).
TEST(LeicaTcr705, PointsOfTheSetups) {
  const read_result r =
      read_as("tcr705",
              "Survey of the wall.\r\nJOB      SCRAS01\r\nDATE 08/02/05\r\n\r\n"
              "SETUP SN      1000\r\nIH     1.500\r\n\r\n"
              "Orientation Station          0\r\n- - - - - - -\r\n"
              "       100,    999.630,   1002.620,     98.406, WALL01 --------\r\n"
              "        T1,   1002.324,    998.364,           , --------\r\n"
              "SETUP SN      1002\r\n"
              "       101,   1002.825,    999.529,     98.430, WALL01 --------\r\n"
              "\r\nFile End.\r\nanything\r\n       102,   1.0,   2.0,   3.0, X --\r\n");
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  ASSERT_EQ(r.points.size(), 3u);
  const point p = only(r, "100");
  EXPECT_AT(p, 1002.620, 999.630, 98.406);  // easting first
  EXPECT_EQ(p.description, "WALL01");
  EXPECT_EQ(only(r, "T1").elevation, no_elevation);
  EXPECT_EQ(only(r, "T1").description, "");
  EXPECT_EQ(r.report.setups, 2u);
  EXPECT_EQ(skipped(r, "a point line after \"File End.\""), 1u);
}

// System 1200: a measurement whose point no table gives is reduced from its
// station, Hz an azimuth and the angles in degrees, minutes and seconds (HD
// says so): 1781 of the sample from OA15 lands on the instrument's own
// 450399.964, 205879.576, 62.199. One whose point a table gives is that
// point.
TEST(LeicaSystem1200, MeasurementsCoordinatesAndStations) {
  const std::string banner = "      System 1200 Data Export - File Begin\r\n+++++++++\r\n\r\n";
  const std::string station =
      "TPS Station\r\n-----------\r\nStation ID                E                N                H "
      "               hi\r\n"
      "OA15                   450400.633       205881.967           57.057            "
      "1.657\r\n\r\n";
  const std::string measurements =
      "TPS Measurements\r\n----------------\r\nPoint ID                  Hz                V "
      "               SD               HD               dH               hr           Add. Const  "
      "    atm/geom ppm\r\n"
      "1781                     195.3744          35.2746            4.279            2.483       "
      "     5.142            0.000           0.0344        0/       0\r\n"
      "1782                     195.4130          32.4443            4.593            2.484       "
      "     5.520            0.000           0.0344        0/       0\r\n\r\n";
  const std::string lines =
      "Lines\r\n-----\r\nPoint ID                  E                N                H         "
      "         Class       Point Code          Line ID        Line Code\r\n"
      "1782                   450399.987       205879.539           62.577             MEAS      "
      "    Line0107               RT\r\n";
  const read_result r =
      read_as("tps1200", banner + "Job\r\n---\r\nJob : X\r\n\r\n" + station + measurements + lines);
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_AT(only(r, "OA15"), 205881.967, 450400.633, 57.057);  // the station
  EXPECT_AT(only(r, "1781"), 205879.576, 450399.964, 62.199);
  const point table = only(r, "1782");
  EXPECT_EQ(table.easting, 450399.987);
  EXPECT_EQ(table.description, "Line0107 RT");
  EXPECT_TRUE(r.report.skipped.empty());
  EXPECT_EQ(r.report.notes,
            std::vector<std::string>{"1 measurement from line 17 of points the coordinate tables "
                                     "give, as the instrument computed them"});
  EXPECT_EQ(r.report.setups, 1u);
}

// Each reader refuses a file of another kind, or a broken one, naming the
// line.
TEST(InstrumentKinds, RefuseOtherFilesNamingTheLine) {
  std::string deep = "<JOBFile>";
  for (int i = 0; i < 70; ++i) deep += "\n<a>";
  for (int i = 0; i < 70; ++i) deep += "</a>";
  deep += "</JOBFile>";
  struct refusal_case {
    const char* kind;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"jobxml", "<?xml version=\"1.0\"?>\n<LandXML/>\n",
       "is not a Trimble JobXML file: line 2 has the element LandXML where a JOBFile opens"},
      {"jobxml", "<JOBFile>\n<FieldBook>\n<PointRecord>\n</JOBFile>",
       "is not a Trimble JobXML file: line 4 is no XML: Start-end tags mismatch"},
      {"jobxml", deep,
       "is not a Trimble JobXML file: line 65 nests its elements deeper than 64 levels"},
      {"jobxml",
       "<JOBFile><FieldBook><PointRecord><Name>1</Name>\n<Grid><North>x</North>"
       "</Grid></PointRecord></FieldBook></JOBFile>",
       "is not a Trimble JobXML file: line 2 holds a Grid without a northing and an easting"},
      {"area", "1,5000,4000,100,CP\r\n",
       "is not a Trimble AREA file: line 1 is no label=value line (\"1,5000,4000,100,CP\")"},
      {"area", "5=1\n37=1E20\n",
       "is not a Trimble AREA file: line 2 holds 1E20, beyond the range of a coordinate (below "
       "1E15)"},
      {"area", "5=1\n37=north\n",
       "is not a Trimble AREA file: line 2 label 37 holds \"north\", which is no coordinate"},
      {"zeiss", "1,5000,4000,100,CP\r\n", "is not a Zeiss Elta file: line 1 is no Zeiss record"},
      {"zeiss", "For R5|Adr 0001|TR OR.COOR|  |\nFor R4|TR POLAR  |   |\n",
       "is not a Zeiss Elta file: line 2 is a record of another Zeiss format"},
      {"zeiss", "For R5|Adr 0001|KR   1|X 1.5 m|Y north m|\n",
       "is not a Zeiss Elta file: line 1 is no Zeiss record: its Y \"north\" is no number"},
      {"tcr705", "1,5000,4000,100,CP\r\n",
       "is not a Leica TCR 705 text file: line 1 holds a point before any SETUP line"},
      {"tcr705", "SETUP SN 1\r\n1, a, b, c, X\r\n",
       "is not a Leica TCR 705 text file: line 2 has no easting, northing and elevation after its "
       "id"},
      {"tcr705", "SETUP SN 1\r\nnothing of the kind\r\n",
       "is not a Leica TCR 705 text file: line 2 is no point line (\"nothing of the kind\")"},
      {"tps1200", "1,5000,4000,100,CP\r\n",
       "is not a Leica System 1200 Data Export file: line 1 is not the banner of a System 1200 "
       "Data Export"},
      {"tps1200", "Data Export\r\nPoints\r\n------\r\nPoint ID  E  N  H\r\nA  1.0  north  3\r\n",
       "is not a Leica System 1200 Data Export file: line 5 holds \"north\" in a column of "
       "numbers"},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + ": " + c.bytes.substr(0, 60));
    const read_result r = read_as(c.kind, c.bytes);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(core::failure_words(*r.failure), c.message);
    EXPECT_TRUE(r.points.empty());
  }
}

struct peer_point {
  std::string name;
  double x, y;
};

// The peer's points by their pid, x and y.
std::vector<peer_point> peer_points(const std::filesystem::path& file, const char* format) {
  std::vector<peer_point> points;
  for (const std::vector<std::string>& f : peer_rows(file, format)) {
    const std::size_t first = f.empty() ? 0 : f[0].find_first_not_of(' ');
    if (f.size() >= 5) points.push_back({f[0].substr(first), std::stod(f[3]), std::stod(f[4])});
  }
  return points;
}

struct sample_case {
  const char* file;
  const char* peer_format;
  const char* kind;
  // The peer's x is the easting, but in R5 it takes Zeiss's X (the
  // northing, as it takes it in REC 500) for it.
  bool peer_swaps;
  // Points the file gives that the peer leaves out, each shown below.
  std::set<std::string> peer_leaves_out;
};

const sample_case sample_cases[] = {
    // The peer drops the points that end before a station's block
    // (ANG-CHIESA08 at 495.084, 499.840, lines 145 to 147) and the
    // resected station 1000.
    {"totalopenstation_BSG-08-11-19.are",
     "trimble_are",
     "area",
     false,
     {"1000", "ANG-CHIESA08", "US7-03"}},
    {"totalopenstation_zeiss_elta_r55-R5.tops", "zeiss_r5", "zeiss", true, {}},
    // The peer leaves out the record of the station's elevation, 507.
    {"totalopenstation_zeiss_elta_r55-REC_500.tops", "zeiss_rec_500", "zeiss", false, {"507"}},
    {"totalopenstation_leica_tcr_705", "leica_tcr_705", "tcr705", false, {}},
    // The peer skips the control points of the Points tables.
    {"totalopenstation_leica_tcr_1205", "leica_tcr_1205", "tps1200", false, {"OA6", "OA15", "OA9"}},
};

TEST(InstrumentSamples, EveryPointWithinAMillimetreOfThePeers) {
  if (field_samples().empty()) GTEST_SKIP() << "no shared samples";
  if (!have_program("totalopenstation-cli-parser")) GTEST_SKIP() << "no totalopenstation";
  for (const sample_case& c : sample_cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path file = field_samples() / c.file;
    const read_result ours = read_as(c.kind, read_file(file));
    ASSERT_TRUE(ours.ok()) << core::failure_words(*ours.failure);
    const std::vector<peer_point> theirs = peer_points(file, c.peer_format);
    ASSERT_FALSE(theirs.empty());
    auto near = [&](const point& p, const peer_point& q) {
      const double east = c.peer_swaps ? q.y : q.x, north = c.peer_swaps ? q.x : q.y;
      return p.id == q.name && std::fabs(p.northing - north) <= 0.001 &&
             std::fabs(p.easting - east) <= 0.001;
    };
    std::size_t compared = 0;
    for (const point& p : ours.points) {
      if (c.peer_leaves_out.count(p.id)) continue;
      bool found = false;
      for (const peer_point& q : theirs) found = found || near(p, q);
      EXPECT_TRUE(found) << p.id << " " << p.northing << " " << p.easting;
      ++compared;
    }
    EXPECT_GT(compared, 60u);
    // The peer's own points are ours, but for the station and backsight
    // records it writes as points (the orientation's 0 and 1 of R5, 506
    // of REC 500).
    for (const peer_point& q : theirs) {
      bool found = false;
      for (const point& p : ours.points) found = found || near(p, q);
      if (!found) {
        EXPECT_TRUE(q.name == "0" || q.name == "1" || q.name == "506") << q.name;
      }
    }
  }
}

// Each sample, of no extension of its kind (".tops" or none), is told by
// its first bytes; so is the sample of every other kind, none of them
// taken for one of these.
TEST(InstrumentSamples, EveryKindToldByContent) {
  if (field_samples().empty()) GTEST_SKIP() << "no shared samples";
  const std::pair<const char*, const char*> files[] = {
      {"totalopenstation_trimble_jxl_sample.jxl", "jobxml"},
      {"totalopenstation_BSG-08-11-19.are", "area"},
      {"totalopenstation_zeiss_elta_r55-R4.tops", "zeiss"},
      {"totalopenstation_zeiss_elta_r55-R5.tops", "zeiss"},
      {"totalopenstation_zeiss_elta_r55-REC_500.tops", "zeiss"},
      {"totalopenstation_zeiss_elta_r55-R_E.tops", "zeiss"},
      {"totalopenstation_leica_tcr_705", "tcr705"},
      {"totalopenstation_leica_tcr_1205", "tps1200"},
      {"totalopenstation_leica_gsi16_gurob.gsi", "gsi"},
      {"totalopenstation_Leica1200.rw5", "rw5"},
      {"totalopenstation_nikon_raw_v200.tops", "nikon"},
      {"totalopenstation_topcon_gts_229", "gts"},
      {"totalopenstation_landxml.xml", "landxml"}};
  for (auto [file, kind] : files) {
    SCOPED_TRACE(file);
    const format_kind* told = kind_of_content(read_file(field_samples() / file));
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->name, kind);
  }
}

// What the peer leaves out is there, as the file writes it: AREA's points
// that end before a station's block and its resected station, System
// 1200's control points, REC 500's station elevation (the setup again, on
// the station's place).
TEST(InstrumentSamples, PointsThePeerLeavesOutAsWritten) {
  if (field_samples().empty()) GTEST_SKIP() << "no shared samples";
  struct written_case {
    const char* file;
    const char* kind;
    const char* id;
    double northing, easting, elevation;
  } cases[] = {
      {"totalopenstation_BSG-08-11-19.are", "area", "ANG-CHIESA08", 495.084, 499.840, 1.453},
      {"totalopenstation_BSG-08-11-19.are", "area", "US7-03", 494.128, 504.586, -1.230},
      {"totalopenstation_BSG-08-11-19.are", "area", "1000", 498.875, 490.567, -0.229},
      {"totalopenstation_leica_tcr_1205", "tps1200", "OA6", 205884.254, 450398.831, 56.973},
      {"totalopenstation_leica_tcr_1205", "tps1200", "OA15", 205881.967, 450400.633, 57.057},
      {"totalopenstation_leica_tcr_1205", "tps1200", "OA9", 205882.991, 450404.004, 58.677},
      {"totalopenstation_zeiss_elta_r55-REC_500.tops", "zeiss", "507", 63.174, -107.371, 157.454},
  };
  std::map<std::string, read_result> read;
  for (const written_case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.id);
    if (!read.count(c.file)) read[c.file] = read_as(c.kind, read_file(field_samples() / c.file));
    const read_result& r = read[c.file];
    ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
    EXPECT_AT(only(r, c.id), c.northing, c.easting, c.elevation);
  }
  const read_result& area = read["totalopenstation_BSG-08-11-19.are"];
  EXPECT_EQ(area.points.size(), 108u);  // every 5= record
  EXPECT_EQ(area.report.setups, 3u);
}

// R4, R5 and R-E are one job, the same points to the millimetre (REC 500
// holds another job, points 506 to 628); the peer reads neither R4 nor R-E.
TEST(InstrumentSamples, ZeissFormatsOfOneJobGiveTheSamePoints) {
  if (field_samples().empty()) GTEST_SKIP() << "no shared samples";
  const char* files[] = {"totalopenstation_zeiss_elta_r55-R4.tops",
                         "totalopenstation_zeiss_elta_r55-R5.tops",
                         "totalopenstation_zeiss_elta_r55-R_E.tops"};
  std::vector<read_result> read;
  for (const char* f : files) {
    read.push_back(read_as("zeiss", read_file(field_samples() / f)));
    ASSERT_TRUE(read.back().ok()) << f << ": " << core::failure_words(*read.back().failure);
  }
  // The coordinate records and the station, 0, with its elevation, 1.
  ASSERT_EQ(read[0].points.size(), 144u);
  EXPECT_EQ(read[0].report.setups, 2u);
  EXPECT_AT(only(read[0], "1"), 23.926, 46.475, 12.232);
  for (std::size_t f = 1; f < read.size(); ++f) {
    SCOPED_TRACE(files[f]);
    ASSERT_EQ(read[f].points.size(), read[0].points.size());
    for (std::size_t i = 0; i < read[0].points.size(); ++i) {
      const point &a = read[0].points[i], &b = read[f].points[i];
      EXPECT_EQ(a.id, b.id);
      EXPECT_NEAR(a.northing, b.northing, 0.001);
      EXPECT_NEAR(a.easting, b.easting, 0.001);
      EXPECT_NEAR(a.elevation, b.elevation, 0.001);
    }
  }
  EXPECT_AT(only(read[2], "1100"), 21.259, 59.620, 11.256);
  EXPECT_EQ(only(read[2], "1100").description, "CONTR");
}

// The JobXML sample: its keyed-in points, the controller's ComputedGrid of
// its observations (it has no backsight, so the circle readings could not
// give them), its deleted point left out.
TEST(InstrumentSamples, JobXmlSample) {
  if (field_samples().empty()) GTEST_SKIP() << "no shared samples";
  const read_result r =
      read_as("jobxml", read_file(field_samples() / "totalopenstation_trimble_jxl_sample.jxl"));
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  ASSERT_EQ(r.points.size(), 4u);
  EXPECT_AT(only(r, "200"), 374339.865, 4128109.803, 64.623);
  EXPECT_AT(only(r, "700"), 374313.04603305, 4128084.7442883, 63.247585932633);
  EXPECT_AT(only(r, "PQ_01"), 374311.24665733, 4128083.0148475, 63.537665074073);
  EXPECT_TRUE(named(r, "DELETED").empty());
  EXPECT_EQ(skipped(r, "a deleted point"), 1u);
}

}  // namespace
}  // namespace quorvel::formats::testing
