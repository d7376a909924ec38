// Each reader on small files of its format: the records it reads, the
// units it converts, and its refusal of another format's file.

#include <gtest/gtest.h>

#include <array>

#include "formats_fixture.hpp"

namespace quorvel::formats::testing {
namespace {

// From a station at 0, 0, 0 a horizontal shot of 10 m: the Hz word's unit
// digit decides the azimuth, the distance word's the length.
TEST(GsiReader, UnitDigitOfEachWord) {
  struct unit_case {
    const char* hz;
    const char* distance;
    double azimuth, length;
  } cases[] = {
      {"21.102+10000000", "31..00+00010000", 90, 10},               // gons; metres to 1 mm
      {"21.103+04550000", "31..06+00100000", 45.5, 10},             // decimal degrees; 1/10 mm
      {"21.104+04530300", "31..08+01000000", dms(45, 30, 30), 10},  // DDD.MMSSs; 1/100 mm
      {"21.105+16000000", "31..01+00010000", 90, 10},               // mils; feet to 1/1000
      {"21.104-00030000", "31..07+00100000", -dms(0, 30, 0), 10},   // a sign; 1/10000 ft
  };
  for (const unit_case& c : cases) {
    SCOPED_TRACE(c.hz);
    const std::string block =
        std::string("110001+00000001 ") + c.hz + " 22.102+10000000 " + c.distance + "\r\n";
    const read_result r = read_as("gsi", block);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.points.size(), 1u);
    const place p = hand_polar({0, 0, 0}, 0, 0, c.azimuth, 90, c.length);
    EXPECT_AT(r.points[0], p.northing, p.easting, p.elevation);
  }
  EXPECT_EQ(read_as("gsi", "110001+00000001 81..01+00001000 82..01+00002000\n").unit,
            linear_unit::foot);
}

// A station block, a shot from it with the heights, a code block that
// describes the shot, coordinates the instrument wrote, GSI-16 blocks, all
// with and without line ends between the blocks.
TEST(GsiReader, StationShotCodeAndCoordinates) {
  const std::string blocks[] = {
      "110001+0000STN1 84..00+00001000 85..00+00002000 86..00+00000100 88..00+00001500 ",
      "110002+00000002 21.102+10000000 22.102+10000000 31..00+00010000 87..00+00002000 "
      "71....+0000CURB ",
      "410003+00000007 42....+000TREES ",
      "110004+00000009 81..00+00005000 82..00+00006000 ",
      "*110005+000000000000000A 81..00+0000000000007000 82..00+0000000000008000 "
      "83..00+0000000000000900 ",
  };
  for (const char* between : {"\r\n", "", "\n\n"}) {
    SCOPED_TRACE(::testing::PrintToString(between));
    std::string file;
    for (const std::string& b : blocks) file += b + between;
    const read_result r = read_as("gsi", file);
    ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
    ASSERT_EQ(r.points.size(), 4u);
    EXPECT_EQ(r.points[0].id, "STN1");
    EXPECT_AT(r.points[0], 2, 1, 0.1);
    EXPECT_EQ(r.points[1].id, "2");
    EXPECT_AT(r.points[1], 2, 11, 0.1 + 1.5 - 2.0);
    EXPECT_EQ(r.points[1].description, "CURB 7 TREES");
    EXPECT_AT(r.points[2], 6, 5, double(points::null_elevation));
    EXPECT_EQ(r.points[3].id, "A");
    EXPECT_AT(r.points[3], 8, 7, 0.9);
    // STN1 and A are no numbers: numbered above the largest number, 9.
    EXPECT_EQ(r.points[0].number, "10");
    EXPECT_EQ(r.points[3].number, "11");
  }
}

// Codes recorded before their measurement (the file's first code block
// comes before any point): each code and its info words, the empty ones
// dropped, go to the point after them; a code-2 block sets up a station
// with its instrument height, applied to the shots after it.
TEST(GsiReader, CodesBeforeTheirPointsAndStationSetUpBlocks) {
  const std::string file =
      "410001+0000CURB 42....+000EDGE1 43....+00000000 44....+0000LEFT \r\n"
      "110002+00000001 21.324+00000000 22.324+09000000 31...0+00010000 87...0+00001500 \r\n"
      "410003+00000002 42....+0000STN9 43....+00001700 \r\n"
      "410004+0000TREE \r\n"
      "110005+00000002 21.324+09000000 22.324+09000000 31...0+00010000 \r\n";
  const read_result r = read_as("gsi", file);
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[0].description, "CURB EDGE1 LEFT");
  EXPECT_AT(r.points[0], 10, 0, -1.5);
  EXPECT_EQ(r.points[1].description, "TREE");
  EXPECT_AT(r.points[1], 0, 10, 1.7 - 1.5);  // from STN9, not known: at 0, 0, 0
  EXPECT_EQ(r.report.setups, 2u);
  ASSERT_EQ(r.report.unplaced.size(), 2u);
  EXPECT_EQ(r.report.unplaced[1],
            "the setup at line 3 (station STN9) has neither coordinates nor orientation: reduced "
            "at 0, 0, 0 on its circle");
}

TEST(Rw5Reader, BacksightFromCoordinatesSideShotsAndSets) {
  const std::string file =
      "JB,NMTEST,DT01-01-2024\r\n"
      "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\n"
      "SP,PN1,N 1000.000,E 1000.000,EL100.000,--STA\r\n"
      "SP,PN2,N 1100.000,E 1000.000,EL100.000,--BS\r\n"
      "OC,OP1,N 1000.000,E 1000.000,EL100.000\r\n"
      "LS,HI1.500,HR2.000\r\n"
      "BK,OP1,BP2,BS,BC0.0000\r\n"
      "SS,OP1,FP3,AR90.0000,ZE90.0000,SD10.000,--CURB,EDGE\r\n"
      "--SS,OP1,FP9,AR1.0000,ZE90.0000,SD10.000,--a note is no record\r\n"
      "BD,OP1,FP2,AR0.0000,ZE90.0000,SD100.000\r\n"
      "LS,HR1.500\r\n"
      "FD,OP1,FP4,AR45.0010,ZE89.5950,SD20.000,--TREE\r\n"
      "FR,OP1,FP4,AR225.0000,ZE270.0000,SD20.002,--TREE\r\n"
      "BR,OP1,FP2,AR180.0010,ZE270.0000,SD100.000\r\n"
      "SS,OP1,FP5,AZ180.3000,VA0.0000,SD5.000\r\n";
  const read_result r = read_as("rw5", file);
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  EXPECT_EQ(r.unit, linear_unit::metre);
  ASSERT_EQ(r.points.size(), 5u);  // 1 and 2 stored, the station not new, 3, 4, 5
  EXPECT_AT(r.points[2], 1000, 1010, 99.5);
  EXPECT_EQ(r.points[2].description, "CURB,EDGE");
  // Both faces against the backsight of each: 45°00'10" - 0 and
  // (225° - 180°00'10") averaged: 45°00'00"; zenith (89°59'50" + 90°) / 2.
  const place four = hand_polar({1000, 1000, 100}, 1.5, 1.5, 45, dms(89, 59, 55), 20.001);
  EXPECT_EQ(r.points[3].id, "4");
  EXPECT_AT(r.points[3], four.northing, four.easting, four.elevation);
  EXPECT_EQ(r.points[3].description, "TREE");
  const place five = hand_polar({1000, 1000, 100}, 1.5, 1.5, 180.5, 90, 5);
  EXPECT_AT(r.points[4], five.northing, five.easting, five.elevation);
}

TEST(NikonReader, HeaderOrdersCoordinatesAndOrientsCircleReadings) {
  const std::string file =
      "CO,Nikon RAW data format V2.00\n"
      "CO,Dist Units: Metres\n"
      "CO,Angle Units: DDDMMSS\n"
      "CO,Coord Order: ENZ\n"
      "CO,HA Raw data: Circle\n"
      "MP,1,,1000.000,2000.000,50.000,STN\n"
      "MP,2,,1000.000,2100.000,50.000,BS\n"
      "ST,1,,2,,1.500,0.0000,10.0000\n"
      "F1,2,1.500,100.000,10.0000,90.0000,10:00:00\n"
      "SS,3,2.000,10.000,100.0000,90.0000,10:01:00,CURB\n"
      "CP,4,,1.500,10.000,190.3000,90.0000,10:02:00,CHK\n";
  const read_result r = read_as("nikon", file);
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  ASSERT_EQ(r.points.size(), 4u);
  EXPECT_AT(r.points[0], 2000, 1000, 50);
  EXPECT_AT(r.points[2], 2000, 1010, 49.5);
  EXPECT_EQ(r.points[2].description, "CURB");
  const place four = hand_polar({2000, 1000, 50}, 1.5, 1.5, 180.5, 90, 10);
  EXPECT_AT(r.points[3], four.northing, four.easting, four.elevation);
}

// Two framed lines, the stream cut anywhere between them.
TEST(GtsReader, StreamAcrossFramedLines) {
  const std::string stream =
      "_'ST1_(_)1.500_+7_ ?+00010000m1000000+1000000g+00010000t**+00+00000_*CURB_,1.200"
      "_+8_ ?+00010000m1000000+2000000g+00010000t**+00+00000_*_";
  for (std::size_t cut : {std::size_t(5), std::size_t(60), std::size_t(100)}) {
    SCOPED_TRACE(cut);
    const std::string file =
        "\x02" + stream.substr(0, cut) + "0123\x03\n\x02" + stream.substr(cut) + "4567\x03\n\x04\n";
    const read_result r = read_as("gts", file);
    ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_AT(r.points[0], 0, 10, 0.3);
    EXPECT_EQ(r.points[0].description, "CURB");
    EXPECT_AT(r.points[1], -10, 0, 0.3);  // the target height kept
  }
}

// The check field of a measurement, digits or asterisks, is not read; the
// text form of the GTS-7 gives the same point from the same observation.
TEST(GtsReader, PackedAndTextFormsAlike) {
  const read_result packed = read_as(
      "gts", "_'1_(_)1.500_+7_ ?+00010000m0900000+0900000d+00010000t***+00+00111_*CURB_,1.500\n");
  const read_result text = read_as("gts",
                                   "GTS-700 v1.0\r\nUNITS   M,D\r\nSTN     1,1.500,\r\n"
                                   "SS      7,1.500,CURB\r\nSD      90.00000,90.00000,10.000\r\n");
  for (const read_result* r : {&packed, &text}) {
    ASSERT_TRUE(r->ok());
    ASSERT_EQ(r->points.size(), 1u);
    EXPECT_AT(r->points[0], 0, 10, 0);
    EXPECT_EQ(r->points[0].description, "CURB");
    ASSERT_EQ(r->report.unplaced.size(), 1u);
  }
}

TEST(CsvReader, ColumnsQuotesHeaderAndEmptyElevation) {
  read_options options;
  options.columns = "PENZD";
  options.header = true;
  const read_result r = read_as("csv",
                                "Point,Easting,Northing,Elevation,Description\r\n"
                                "1,4000,5000,100.5,\"CURB, \"\"NEW\"\"\"\r\n"
                                "\r\n"
                                "A7,4001,5001,,\"two\nlines\"\r\n",
                                options);
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_AT(r.points[0], 5000, 4000, 100.5);
  EXPECT_EQ(r.points[0].description, "CURB, \"NEW\"");
  EXPECT_FALSE(has_elevation(r.points[1]));
  EXPECT_EQ(r.points[1].number, "2");
  EXPECT_EQ(r.points[1].description, "two\nlines");
}

// The header names the columns in any order and case, the delimiter is
// found from the first line, a row with empty coordinates is skipped and
// counted, not a failure of the file.
TEST(CsvReader, HeaderDelimiterAndEmptyRowsFoundByThemselves) {
  const struct {
    const char* what;
    const char* bytes;
    std::vector<std::array<double, 3>> places;  // northing, easting, elevation
    const char* first_description;
    std::size_t empty_rows;
  } cases[] = {
      {"the header --header writes",
       "Point,Northing,Easting,Elevation,Description\r\n1,5000,4000,100,CP\r\n",
       {{5000, 4000, 100}},
       "CP",
       0},
      {"names in another order and case",
       "id;e;N;ELEV;code\n7;4000,5;5000,25;100;CP\n",
       {{5000.25, 4000.5, 100}},
       "CP",
       0},
      {"X and Y, tabs", "Y\tX\tZ\tDesc\n5000\t4000\t100\tCP\n", {{5000, 4000, 100}}, "CP", 0},
      {"a code beside a description",
       "P,N,E,Code,Description\n1,5000,4000,C9,CURB\n",
       {{5000, 4000, no_elevation}},
       "CURB",
       0},
      {"empty coordinates",
       "ID,E,N,Z\n0002,,,\nTG01,102.3153,93.3683,10.0251\n5,,,\n",
       {{93.3683, 102.3153, 10.0251}},
       "",
       2},
      {"no header", "1,5000,4000,100,CP\r\n", {{5000, 4000, 100}}, "CP", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const read_result r = read_as("csv", c.bytes);
    ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
    ASSERT_EQ(r.points.size(), c.places.size());
    for (std::size_t i = 0; i < c.places.size(); ++i)
      EXPECT_AT(r.points[i], c.places[i][0], c.places[i][1], c.places[i][2]);
    EXPECT_EQ(r.points[0].description, c.first_description);
    EXPECT_EQ(r.report.skipped_count(), c.empty_rows);
    if (c.empty_rows) {
      EXPECT_EQ(r.report.skipped[0].what, "a row without coordinates");
      EXPECT_EQ(r.report.skipped[0].lines, (std::vector<std::size_t>{2, 4}));
    }
  }
  // A code kept apart when the file has a description besides.
  EXPECT_EQ(read_as("csv", "P,N,E,Code,Description\n1,5000,4000,C9,CURB\n").points[0].code, "C9");
}

// The LandXML of any version; a file of surfaces alone gives their
// vertices, and says so.
TEST(LandxmlReader, EveryVersionAndSurfacesWithoutCgPoints) {
  for (const char* version : {"1.0", "1.1", "1.2", "2.0"}) {
    SCOPED_TRACE(version);
    const std::string xml =
        std::string(
            "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-") +
        version + "\" version=\"" + version +
        "\"><CgPoints><CgPoint name=\"1\">5000 4000 100</CgPoint>"
        "</CgPoints></LandXML>";
    const read_result r = read_as("landxml", xml);
    ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
    ASSERT_EQ(r.points.size(), 1u);
    EXPECT_TRUE(r.report.notes.empty());
  }
  const std::string surfaces =
      "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\"><Surfaces>"
      "<Surface name=\"EG\"><Definition surfType=\"TIN\"><Pnts>"
      "<P id=\"1\">5000 4000 100</P><P id=\"2\">5001 4001 101</P></Pnts>"
      "<Faces><F>1 2 1</F></Faces></Definition></Surface>"
      "<Surface name=\"FG\"><Definition><Pnts><P id=\"9\">5002 4002 102</P></Pnts>"
      "</Definition></Surface></Surfaces></LandXML>";
  const read_result r = read_as("landxml", surfaces);
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_EQ(r.points[2].id, "9");
  EXPECT_AT(r.points[2], 5002, 4002, 102);
  EXPECT_EQ(r.report.notes, (std::vector<std::string>{"the vertices of surfaces EG and FG"}));
  // With CgPoints besides, the surfaces give none.
  std::string both = surfaces;
  both.insert(both.find("<Surfaces>"), "<CgPoints><CgPoint name=\"5\">1 2 3</CgPoint></CgPoints>");
  EXPECT_EQ(read_as("landxml", both).points.size(), 1u);
}

// Elements nested 20,000 deep are refused at the limit, not followed down.
TEST(LandxmlReader, DeepNestingRefusedAtTheLimit) {
  std::string xml = "<LandXML>\n";
  for (int i = 0; i < 20000; ++i) xml += "<a>";
  for (int i = 0; i < 20000; ++i) xml += "</a>";
  xml += "</LandXML>";
  const read_result r = read_as("landxml", xml);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(core::failure_words(*r.failure),
            "is not a LandXML file: line 2 nests elements more than 1000 deep");
}

// A number that from_chars or the C library would take but no survey holds:
// refused with its line, in every text format.
TEST(Readers, NoNumbersThatAreNoneOrBeyondRange) {
  const struct {
    const char* kind;
    const char* bytes;
    const char* message;
  } cases[] = {
      {"pts", "1,5000,4000,100,A\r\n2,nan,4000,100,B\r\n",
       "is not a PTS file: line 2 holds nan, which is no number"},
      {"pts", "1,5000,-inf,100,A\r\n", "is not a PTS file: line 1 holds -inf, which is no number"},
      {"pts", "1,5000,4000,1E20,A\r\n",
       "is not a PTS file: line 1 holds 1E20, beyond the range of a coordinate (below 1E15)"},
      {"csv", "1,5000,4000,100\n2,5000,Infinity,100\n",
       "is not a CSV file: line 2 holds Infinity, which is no number"},
      {"csv", "1,1e400,4000\n",
       "is not a CSV file: line 1 holds 1e400, beyond the range of a coordinate (below 1E15)"},
      {"landxml",
       "<LandXML>\n<CgPoints>\n<CgPoint name=\"1\">5000 NaN</CgPoint></CgPoints></LandXML>",
       "is not a LandXML file: line 3 holds NaN, which is no number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const read_result r = read_as(c.kind, c.bytes);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(core::failure_words(*r.failure), c.message);
  }
}

TEST(LandxmlReader, UnitsDescriptionsAndReferences) {
  const read_result r = read_as("landxml",
                                "<?xml version=\"1.0\"?>\n"
                                "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\">\n"
                                "<Units><Imperial linearUnit=\"USSurveyFoot\"/></Units>\n"
                                "<CgPoints>\n"
                                "<CgPoint name=\"1\" code=\"CURB\">5000 4000 100.5</CgPoint>\n"
                                "<CgPoint name=\"2\" code=\"C\" desc=\"FULL\">5001 4001</CgPoint>\n"
                                "<CgPoint name=\"3\" pntRef=\"1\"/>\n"
                                "</CgPoints></LandXML>\n");
  ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
  EXPECT_EQ(r.unit, linear_unit::us_survey_foot);
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_AT(r.points[0], 5000, 4000, 100.5);
  EXPECT_EQ(r.points[0].description, "CURB");
  EXPECT_FALSE(has_elevation(r.points[1]));
  EXPECT_EQ(r.points[1].description, "FULL");
}

// Each reader given a file of another format names the format it expected,
// the line where the file stopped looking like one and, for a GSI block,
// the word and what it should have been.
TEST(Readers, RefuseAnotherFormatAtItsLine) {
  const std::string gsi = "110001+00000001 81..00+00001000 82..00+00002000\r\n";
  const std::string rw5 = "--note\r\nJB,NMJOB\r\nSP,PN1,N 1,E 2\r\n";
  const std::string no_word = " is not a word index, four information characters, a sign and data";
  struct refusal_case {
    const char* kind;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"gsi", rw5,
       "is not a Leica GSI file: line 1 is no GSI block: its word 1 (\"--note\")" + no_word},
      {"gsi", gsi + gsi + "110003+00000003 HELLO\r\n",
       "is not a Leica GSI file: line 3 is no GSI block: its word 2 (\"HELLO\")" + no_word},
      {"gsi", "110001+00000001 81..00+0000 1000\n",
       "is not a Leica GSI file: line 1 is no GSI block: its word 2 (\"81..00+0000 1000\") has a "
       "blank within its data"},
      {"gsi", "*110001+0000000000000001 81..00+00000000000000010000000\n",
       "is not a Leica GSI file: line 1 is no GSI block: its word 2 "
       "(\"81..00+00000000000000010000000\") has 23 data characters, 16 expected"},
      {"gts", gsi,
       "is not a Topcon GTS file: line 1 is no GTS record: an item \"_'\" or \"_+\", or a line "
       "\"STN\" or \"GTS-7\", expected"},
      {"csv", gsi, "is not a CSV file: line 1 has no number where the columns PNEZD want one"},
      {"pts", "1, 2, 3, 4,A\r\n" + gsi, "is not a PTS file: line 2 is no point record p,n,e,z,d"},
      {"landxml", "<?xml version=\"1.0\"?>\n<kml/>\n",
       "is not a LandXML file: line 2 opens no LandXML element"},
      {"landxml", "<LandXML>\n<CgPoints>\n<CgPoint>1 x</CgPoint>\n</CgPoints></LandXML>",
       "is not a LandXML file: line 3 holds a CgPoint without northing and easting"},
      {"landxml", "<LandXML>\n<CgPoints>\n</LandXML>",
       "is not a LandXML file: line 3 is no XML: mismatched tag"},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.message);
    const read_result r = read_as(c.kind, c.bytes);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(core::failure_words(*r.failure), c.message);
    EXPECT_TRUE(r.points.empty());
  }
}

// What the record readers do not read is skipped, never a refusal of the
// file: each kind said with its lines, the good records around it read.
TEST(Readers, RecordsNotReadAreSkippedAndSaid) {
  struct skip_case {
    const char* kind;
    std::string bytes;
    std::size_t points;
    std::vector<skipped_records> skipped;
  } cases[] = {
      {"rw5",
       "JB,NMJOB\r\nSP,PN1,N 1,E 2\r\nOF,OP1,FP2\r\nSS,2,1.500,8.986\r\n"
       "CO,Nikon RAW data format V2.00\r\n#garbage\r\nSS,OP1,FP3,AR0,ZE90\r\nOF,OP1\r\n"
       "SP,PN4,N 5,E 6\r\n",
       2,
       {{"OF", 2, {3, 8}},
        {"SS with a field without its code", 1, {4}},
        {"CO", 1, {5}},
        {"no RW5 record", 1, {6}},
        {"SS without a distance", 1, {7}}}},
      {"nikon",
       "Waiting to receive\r\nCO,Nikon RAW data format V2.00\r\nMP,1,,100,200,10,\r\n"
       "XY,3\r\n*SS,2,1.800,,0.0000,88.5537,16:13:53,HC\r\nST,1,,,,1.5,0,0\r\n"
       "SS,4,1.5,,0.0000,90.0000,10:00,\r\nSS,5,1.5,10,0.6000,90.0000,10:00,\r\n"
       "MP,6,,x,200,10,\r\nstray text\r\n",
       1,
       {{"XY", 1, {4}},
        {"*SS, a record the instrument marked", 1, {5}},
        {"SS without a distance", 1, {7}},
        {"SS with an angle that is no DDDMMSS", 1, {8}},
        {"MP without its coordinates", 1, {9}},
        {"no Nikon RAW record", 1, {10}}}},
      {"gts",
       "_'1_)1.5_+7_ ?+0001m_+8_ <0970930+1317260g_*X_,1.5_+9_ ?+00000000m0970930+1317260g\n",
       0,
       {{"a measurement of another form than ?+SD...m", 2, {1, 1}},
        {"a point without a distance", 1, {1}}}},
      {"gsi",
       "110001+00000001 21.324+00000000 22.324+09000000 31...0+00000000 \r\n"
       "110002+00000002 87...0+00001500 \r\n110003+00000003 71....+00000005 \r\n",
       0,
       {{"a sighting without a distance", 1, {1}}, {"a block without a measurement", 1, {3}}}},
  };
  for (const skip_case& c : cases) {
    SCOPED_TRACE(c.kind);
    const read_result r = read_as(c.kind, c.bytes);
    ASSERT_TRUE(r.ok()) << core::failure_words(*r.failure);
    EXPECT_EQ(r.points.size(), c.points);
    ASSERT_EQ(r.report.skipped.size(), c.skipped.size());
    for (std::size_t i = 0; i < c.skipped.size(); ++i) {
      EXPECT_EQ(r.report.skipped[i].what, c.skipped[i].what);
      EXPECT_EQ(r.report.skipped[i].count, c.skipped[i].count) << c.skipped[i].what;
      EXPECT_EQ(r.report.skipped[i].lines, c.skipped[i].lines) << c.skipped[i].what;
    }
  }
}

// A file with nothing to read is no refusal: it has no points.
TEST(Readers, EmptyFilesHaveNoPoints) {
  for (const format_kind& k : format_kinds()) {
    // LandXML and JobXML need their element; the menu's kinds refuse an empty file as the
    // menu does.
    if (!k.read || k.name == "landxml" || k.name == "jobxml" || k.menu_import) continue;
    SCOPED_TRACE(k.name);
    for (const char* bytes : {"", "\r\n", "\x1a"}) {
      const read_result r = read_bytes(k, bytes);
      EXPECT_TRUE(r.ok());
      EXPECT_TRUE(r.points.empty());
    }
  }
}

}  // namespace
}  // namespace quorvel::formats::testing
