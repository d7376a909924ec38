// The writers on a few points: PTS in the SDR33 import's form, CSV in any
// column order, LandXML read back, GeoJSON and KML at known positions and
// read by GDAL.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "formats_fixture.hpp"
#include "support/headless_program.hpp"

namespace quorvel::formats::testing {
namespace {

// 101 by number, STN1 by name, a point without elevation whose description
// has a comma.
std::vector<point> site() {
  const read_result r = read_as("csv",
                                "101,5000.12345,4000,100.5,CURB\n"
                                "STN1,5010,4010.25,99,\n"
                                "7,-12.5,0.5,,\"TPT.,5/8 IRW\"\n");
  EXPECT_TRUE(r.ok());
  return r.points;
}

TEST(PtsWriter, FieldConvertersFormWithAndWithoutIds) {
  EXPECT_EQ(write_as("pts", site()),
            "101, 5000.1235, 4000, 100.5,CURB\r\n"
            "102, 5010, 4010.25, 99,STN1\r\n"
            "7,-12.5, .5,-9.999,TPT. 5/8 IRW\r\n");
  EXPECT_EQ(write_as("pts", site(), options([](write_options& o) { o.keep_ids = true; })),
            "101, 5000.1235, 4000, 100.5,CURB\r\n"
            "STN1, 5010, 4010.25, 99,\r\n"
            "7,-12.5, .5,-9.999,TPT. 5/8 IRW\r\n");
}

// The numbers keep the digits their source gave: 5000.12345 stays.
TEST(CsvWriter, ColumnOrdersHeaderAndQuotes) {
  struct csv_case {
    const char* columns;
    bool header, keep_ids;
    const char* text;
  } cases[] = {
      {"PNEZD", false, false,
       "101,5000.12345,4000,100.5,CURB\r\n102,5010,4010.25,99,STN1\r\n"
       "7,-12.5,0.5,,\"TPT.,5/8 IRW\"\r\n"},
      {"PENZD", true, true,
       "Point,Easting,Northing,Elevation,Description\r\n101,4000,5000.12345,100.5,CURB\r\n"
       "STN1,4010.25,5010,99,\r\n7,0.5,-12.5,,\"TPT.,5/8 IRW\"\r\n"},
      {"NEZ", false, false, "5000.12345,4000,100.5\r\n5010,4010.25,99\r\n-12.5,0.5,\r\n"},
  };
  for (const csv_case& c : cases) {
    SCOPED_TRACE(c.columns);
    write_options w;
    w.columns = c.columns;
    w.header = c.header;
    w.keep_ids = c.keep_ids;
    const std::string text = write_as("csv", site(), w);
    EXPECT_EQ(text, c.text);
    // Read back in the same columns, the points give the same PTS lines.
    read_options r;
    r.columns = c.columns;
    r.header = c.header;
    const read_result back = read_as("csv", text, r);
    ASSERT_TRUE(back.ok());
    if (std::string_view(c.columns).find('P') != std::string_view::npos) {
      EXPECT_EQ(write_as("pts", back.points), write_as("pts", site()));
    }
  }
  for (const char* bad : {"", "PNX", "PNNE"}) {
    const write_result w = write_csv(site(), options([&](write_options& o) { o.columns = bad; }));
    ASSERT_TRUE(w.failure) << bad;
    EXPECT_EQ(*w.failure,
              core::usage_failure("the CSV columns \"" + std::string(bad) +
                                  "\" are not the letters P N E Z D, each at most once"));
  }
}

TEST(LandxmlWriter, PointsUnitsAndReadBack) {
  const std::string xml = write_as(
      "landxml", site(), options([](write_options& o) { o.unit = linear_unit::us_survey_foot; }));
  EXPECT_NE(xml.find("<Imperial areaUnit=\"squareFoot\" linearUnit=\"USSurveyFoot\""),
            std::string::npos);
  EXPECT_NE(
      xml.find("<CgPoint name=\"101\" code=\"CURB\" desc=\"CURB\">5000.12345 4000 100.5</CgPoint>"),
      std::string::npos);
  EXPECT_NE(xml.find("<CgPoint name=\"102\" desc=\"STN1\">5010 4010.25 99</CgPoint>"),
            std::string::npos);
  EXPECT_NE(xml.find(">-12.5 0.5</CgPoint>"), std::string::npos);
  const read_result back = read_as("landxml", xml);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.unit, linear_unit::us_survey_foot);
  EXPECT_EQ(write_as("pts", back.points), write_as("pts", site()));
  EXPECT_NE(write_as("landxml", site()).find("<Metric"), std::string::npos);
}

// A byte that is no UTF-8 (a degree sign of a code page) is read as
// Latin-1 where the format must be UTF-8.
TEST(LandxmlWriter, BytesThatAreNoUtf8) {
  std::vector<point> points = site();
  points[0].description = "45\xb0 CURB";
  EXPECT_NE(write_as("landxml", points).find("code=\"45\xc2\xb0 CURB\""), std::string::npos);
}

class WithFiles : public quorvel::testing::in_temp_dir {};

TEST_F(WithFiles, XmllintAcceptsLandxml) {
  if (!have_program("xmllint")) GTEST_SKIP() << "no xmllint";
  std::vector<point> points = site();
  points[1].description = "<&>\"'\x01";
  quorvel::testing::write_file("site.xml", write_as("landxml", points));
  EXPECT_EQ(run("xmllint --noout site.xml 2>&1").output, "");
}

// The origin of the Colorado Central zone in US survey feet (EPSG:2232:
// 3,000,000 and 1,000,000 ftUS at 37°50'N, 105°30'W, NAD83 taken as WGS 84)
// and the origin of UTM zone 33N (500,000 m at 0°N, 15°E), within 1 cm.
TEST(GeojsonWriter, KnownPositionsAfterTheTransform) {
  struct known {
    const char* crs;
    double easting, northing, longitude, latitude;
  } places[] = {{"EPSG:2232", 3000000, 1000000, -105.5, dms(37, 50, 0)},
                {"EPSG:32633", 500000, 0, 15, 0}};
  for (const known& k : places) {
    SCOPED_TRACE(k.crs);
    point p;
    p.id = p.number = "1";
    p.northing = k.northing;
    p.easting = k.easting;
    p.elevation = 5280;
    p.description = "ORIGIN";
    const std::string json =
        write_as("geojson", std::span(&p, 1), options([&](write_options& o) { o.crs = k.crs; }));
    double longitude = 0, latitude = 0;
    const std::size_t at = json.find("\"coordinates\":[");
    ASSERT_NE(at, std::string::npos) << json;
    ASSERT_EQ(std::sscanf(json.c_str() + at, "\"coordinates\":[%lf,%lf]", &longitude, &latitude),
              2);
    // 1 cm is 9E-8 degrees of latitude.
    EXPECT_NEAR(longitude, k.longitude, 9e-8 / std::cos(k.latitude * 3.14159265 / 180));
    EXPECT_NEAR(latitude, k.latitude, 9e-8);
    EXPECT_NE(
        json.find("\"properties\":{\"description\":\"ORIGIN\",\"elevation\":5280.0,\"number\":1}"),
        std::string::npos)
        << json;
  }
}

TEST(GeojsonWriter, RefusedWithoutAKnownSystem) {
  const write_result none =
      write_geojson(site(), options([](write_options& o) { o.source_name = "site.pts"; }));
  EXPECT_EQ(none.failure, core::usage_failure("GeoJSON holds longitude and latitude: name the "
                                              "coordinate system of the points with --crs"));
  EXPECT_EQ(write_kml(site(), {}).failure,
            core::usage_failure(
                "KML holds longitude and latitude: name the coordinate system of the points with "
                "--crs"));
  const write_result unknown =
      write_geojson(site(), options([](write_options& o) { o.crs = "EPSG:99999999"; }));
  EXPECT_EQ(unknown.failure,
            core::usage_failure("EPSG:99999999 is no coordinate system that PROJ knows"));
}

// GDAL reads every GeoJSON and KML written, one feature a point.
TEST_F(WithFiles, OgrinfoReadsGeojsonAndKml) {
  if (!have_program("ogrinfo")) GTEST_SKIP() << "no ogrinfo";
  std::vector<point> points = site();
  points[0].description = "45\xb0 \"CURB\" <&>";
  for (const char* kind : {"geojson", "kml"}) {
    SCOPED_TRACE(kind);
    const std::string name = std::string("site.") + kind;
    quorvel::testing::write_file(name, write_as(kind, points, options([](write_options& o) {
                                                  o.keep_ids = true;
                                                  o.crs = "EPSG:2232";
                                                })));
    const run_result r = run("ogrinfo -ro -al -so " + name + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Feature Count: 3"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("ERROR"), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace quorvel::formats::testing

namespace quorvel::formats::testing {
namespace {

// Conversions in threads of their own share nothing: each gives what it
// gives alone.
TEST(Writers, ConversionsRunInParallelThreads) {
  const std::vector<point> points = site();
  const write_options o = options([](write_options& w) { w.crs = "EPSG:2232"; });
  const std::string alone = write_geojson(points, o).text + write_landxml(points, o).text;
  std::vector<std::string> results(4);
  std::vector<std::thread> threads;
  for (std::string& r : results)
    threads.emplace_back([&] {
      for (int i = 0; i < 5; ++i) r = write_geojson(points, o).text + write_landxml(points, o).text;
    });
  for (std::thread& t : threads) t.join();
  for (const std::string& r : results) EXPECT_EQ(r, alone);
}

}  // namespace
}  // namespace quorvel::formats::testing
