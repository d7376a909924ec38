// GeoPackage and ESRI Shapefile, written through GDAL and read back by
// GDAL's own programs (gdal-bin): each point with its number, elevation,
// description and id, 3D, the coordinate system in the file, the places in
// WGS 84 that ogr2ogr gives from it within 1 cm of PROJ's own transform;
// what neither can hold refused before anything is in place, and the old
// files kept whole whatever fails.

#include <gtest/gtest.h>
#include <proj.h>
#include <sys/stat.h>

#include <cmath>
#include <map>
#include <sstream>

#include "formats/coordinate_transform.hpp"
#include "formats/point_stream.hpp"
#include "formats_fixture.hpp"
#include "platform/memory_file_system.hpp"
#include "support/headless_program.hpp"
#include "textio/text_files.hpp"

namespace quorvel::formats {
namespace {

using namespace quorvel::testing;
using formats::testing::have_program;
using formats::testing::run;

point survey_point(std::string id, std::string number, double northing, double easting,
                   double elevation, std::string description) {
  point p;
  p.id = std::move(id);
  p.number = std::move(number);
  p.northing = northing;
  p.easting = easting;
  p.elevation = elevation;
  p.description = std::move(description);
  return p;
}

// A lot in Colorado's central zone, US feet: a named id, a point without
// elevation, a description in Latin-1.
std::vector<point> lot() {
  return {survey_point("1", "1", 1000000, 3000000, 5280.25, "CP1 IRON ROD"),
          survey_point("STN1", "4", 1000212.347, 3000003.118, 5281.42, ""),
          survey_point("3", "3", 999987.652, 3000251.904, no_elevation, "NO ELEV"),
          survey_point("0010", "10", 1000010.215, 3000010.442, 5279.87, "30\xB0 BEND")};
}

// Rows of a CSV as ogr2ogr writes them, by the names of its header.
std::vector<std::map<std::string, std::string>> csv_rows(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\n') {
      lines.push_back(std::exchange(fields, std::vector<std::string>(1)));
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  std::vector<std::map<std::string, std::string>> rows;
  for (std::size_t l = 1; l < lines.size(); ++l) {
    std::map<std::string, std::string> row;
    for (std::size_t f = 0; f < lines[l].size() && f < lines[0].size(); ++f)
      row[lines[0][f]] = lines[l][f];
    rows.push_back(std::move(row));
  }
  return rows;
}

struct gis_kind {
  const char* name;
  const char* file;
  const char* description_field;
  std::vector<std::string> files;  // what the folder holds after
};
const gis_kind gis_kinds[] = {
    {"gpkg", "site.gpkg", "description", {"site.gpkg"}},
    {"shp", "site.shp", "descript", {"site.cpg", "site.dbf", "site.prj", "site.shp", "site.shx"}},
};

void empty_folder() {
  for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e);
}

std::vector<std::string> folder_names() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator("."))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class GisWriters : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    if (!have_program("ogr2ogr") || !have_program("ogrinfo"))
      GTEST_SKIP() << "gdal-bin is not installed";
  }

  // The points written as the kind to the name; the failure's words, if
  // any ("" when all went well).
  std::string write(const char* kind, const std::string& name, std::vector<point> points,
                    write_options options, platform::file_system* on = nullptr) {
    platform::real_file_system real;
    textio::disk d(on ? *on : real);
    const format_kind& k = *kind_named(kind);
    const std::vector<std::string> files = output_files(k, name);
    try {
      writer_made made = transformed(k.write_files({&d, files}, options), options);
      if (!made.writer) return core::failure_words(*made.failure);
      give_points(points, linear_unit::us_survey_foot, *made.writer);
    } catch (const write_refusal& r) {
      return r.what();
    } catch (const textio::file_failure& f) {
      return textio::failure_sentence(f.error());
    }
    return "";
  }
  static write_options in_crs(std::string crs, std::string to_crs = "") {
    write_options o;
    o.crs = std::move(crs);
    o.to_crs = std::move(to_crs);
    return o;
  }
};

TEST_F(GisWriters, EveryPointWithItsFieldsIn3DAndTheSystemInTheFile) {
  for (const gis_kind& k : gis_kinds) {
    SCOPED_TRACE(k.name);
    empty_folder();
    ASSERT_EQ(write(k.name, k.file, lot(), in_crs("EPSG:2232")), "");
    EXPECT_EQ(folder_names(), k.files);  // no temporary, no journal left
    const std::string info = run(std::string("ogrinfo -so -al ") + k.file).output;
    EXPECT_NE(info.find("Layer name: site"), std::string::npos) << info;
    EXPECT_NE(info.find("Geometry: 3D Point"), std::string::npos) << info;
    EXPECT_NE(info.find("Feature Count: 4"), std::string::npos) << info;
    EXPECT_NE(info.find("PROJCRS[\"NAD83 / Colorado Central (ftUS)\""), std::string::npos) << info;
    const auto rows = csv_rows(
        run(std::string("ogr2ogr -f CSV /vsistdout/ -lco GEOMETRY=AS_WKT ") + k.file).output);
    ASSERT_EQ(rows.size(), 4u);
    const char* expected[][5] = {
        {"POINT Z (3000000 1000000 5280.25)", "1", "5280.25", "CP1 IRON ROD", "1"},
        {"POINT Z (3000003.118 1000212.347 5281.42)", "4", "5281.42", "", "STN1"},
        {"POINT Z (3000251.904 999987.652 0)", "3", "", "NO ELEV", "3"},
        {"POINT Z (3000010.442 1000010.215 5279.87)", "10", "5279.87", "30\xC2\xB0 BEND", "0010"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
      auto row = rows[i];
      EXPECT_EQ(row["WKT"], expected[i][0]);
      EXPECT_EQ(row["number"], expected[i][1]);
      // A Shapefile writes its reals with their fifteen decimals.
      if (*expected[i][2])
        EXPECT_DOUBLE_EQ(std::stod(row["elevation"]), std::stod(expected[i][2]));
      else
        EXPECT_EQ(row["elevation"], "");
      EXPECT_EQ(row[k.description_field], expected[i][3]);
      EXPECT_EQ(row["id"], expected[i][4]);
    }
  }
  EXPECT_EQ(read_file("site.cpg"), "UTF-8");
}

// ogr2ogr's WGS 84 of the file against PROJ's own transform of the points.
TEST_F(GisWriters, WgsPlacesWithinACentimetreOfProj) {
  PJ_CONTEXT* context = proj_context_create();
  PJ* raw = proj_create_crs_to_crs(context, "EPSG:2232", "EPSG:4326", nullptr);
  ASSERT_NE(raw, nullptr);
  PJ* transform = proj_normalize_for_visualization(context, raw);
  proj_destroy(raw);
  for (const gis_kind& k : gis_kinds) {
    SCOPED_TRACE(k.name);
    ASSERT_EQ(write(k.name, k.file, lot(), in_crs("EPSG:2232")), "");
    const auto rows = csv_rows(run(std::string("ogr2ogr -f CSV /vsistdout/ -t_srs EPSG:4326 ") +
                                   "-lco GEOMETRY=AS_XY " + k.file)
                                   .output);
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<point> points = lot();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      PJ_COORD c =
          proj_trans(transform, PJ_FWD, proj_coord(points[i].easting, points[i].northing, 0, 0));
      const double longitude = std::stod(rows[i].at("X")), latitude = std::stod(rows[i].at("Y"));
      const double metres_north = (latitude - c.lpz.phi) * 111132.0;
      const double metres_east =
          (longitude - c.lpz.lam) * 111320.0 * std::cos(latitude * M_PI / 180);
      EXPECT_LT(std::hypot(metres_north, metres_east), 0.01) << rows[i].at("X") << " " << c.lpz.lam;
      EXPECT_NEAR(longitude, -105.5, 0.01);
      EXPECT_NEAR(latitude, 37.8333, 0.01);
    }
  }
  proj_destroy(transform);
  proj_context_destroy(context);
}

// With --to-crs the points are written in that system, and the file says so.
TEST_F(GisWriters, ToCrsWritesTheOtherSystem) {
  PJ_CONTEXT* context = proj_context_create();
  PJ* transform = proj_create_crs_to_crs(context, "EPSG:2232", "EPSG:32613", nullptr);
  ASSERT_NE(transform, nullptr);
  for (const gis_kind& k : gis_kinds) {
    SCOPED_TRACE(k.name);
    ASSERT_EQ(write(k.name, k.file, lot(), in_crs("EPSG:2232", "EPSG:32613")), "");
    const std::string info = run(std::string("ogrinfo -so -al ") + k.file).output;
    EXPECT_NE(info.find("WGS 84 / UTM zone 13N"), std::string::npos) << info;
    const auto rows = csv_rows(
        run(std::string("ogr2ogr -f CSV /vsistdout/ -lco GEOMETRY=AS_XY ") + k.file).output);
    ASSERT_EQ(rows.size(), 4u);
    const PJ_COORD c = proj_trans(transform, PJ_FWD, proj_coord(3000000, 1000000, 0, 0));
    EXPECT_NEAR(std::stod(rows[0].at("X")), c.enu.e, 0.001);
    EXPECT_NEAR(std::stod(rows[0].at("Y")), c.enu.n, 0.001);
  }
  proj_destroy(transform);
  proj_context_destroy(context);
}

// What cannot be written is said, and nothing is left in the folder.
TEST_F(GisWriters, RefusedBeforeAnythingIsInPlace) {
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  std::vector<point> long_text = lot();
  long_text[2].description = std::string(255, 'D');
  std::vector<point> wide_number = lot();
  wide_number[3].number = "1234567890123456789";  // a whole number of 64 bits
  std::vector<point> huge = lot();
  huge[3].number = "123456789012345678901234";
  struct {
    const char* kind;
    const char* file;
    std::vector<point> points;
    write_options options;
    const char* said;
  } cases[] = {
      {"shp", "site.shp", long_text, in_crs("EPSG:2232"),
       "ESRI Shapefile holds 254 bytes of a text: the description of point 3 has 255"},
      {"gpkg", "site.gpkg", huge, in_crs("EPSG:2232"),
       "point number 123456789012345678901234 is beyond the whole numbers of GeoPackage"},
      {"shp", "site.shp", wide_number, in_crs("EPSG:2232"),
       "ESRI Shapefile holds 18 bytes of a number: the number of point 1234567890123456789 has "
       "19"},
      {"gpkg", "site.gpkg", lot(), in_crs(""),
       "GeoPackage holds the coordinate system of its points: name it with --crs"},
      {"shp", "site.shp", lot(), in_crs("EPSG:99"),
       "EPSG:99 is no coordinate system that PROJ knows"},
      // Not a file to read: GDAL alone would wait on the pipe for ever.
      {"gpkg", "site.gpkg", lot(), in_crs("./pipe"),
       "./pipe is no coordinate system that PROJ knows"},
      {"shp", "site.out", lot(), in_crs("EPSG:2232"),
       "ESRI Shapefile is named NAME.shp: site.out is not"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.said);
    EXPECT_EQ(write(c.kind, c.file, c.points, c.options), c.said);
    EXPECT_EQ(folder_names(), std::vector<std::string>{"pipe"});
  }
  std::filesystem::remove("pipe");
  // A GeoPackage takes a text of any length, a Shapefile 254 bytes (its
  // field made wider as the text comes), an id of any number too.
  EXPECT_EQ(write("gpkg", "site.gpkg", long_text, in_crs("EPSG:2232")), "");
  std::vector<point> widest = lot();
  widest[1].description = std::string(254, 'W');
  widest[2].id = "P" + std::string(100, '7');
  widest[3].number = "-12345678901234567";
  ASSERT_EQ(write("shp", "site.shp", widest, in_crs("EPSG:2232")), "");
  const auto rows =
      csv_rows(run("ogr2ogr -f CSV /vsistdout/ -lco GEOMETRY=AS_WKT site.shp").output);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].at("descript"), widest[1].description);
  EXPECT_EQ(rows[2].at("id"), widest[2].id);
  EXPECT_EQ(rows[3].at("number"), "-12345678901234567");
  EXPECT_EQ(rows[0].at("descript"), "CP1 IRON ROD");
  // GDAL opens the files by name: a disk in memory has none it could open.
  platform::memory_file_system memory;
  EXPECT_EQ(write("gpkg", "site.gpkg", lot(), in_crs("EPSG:2232"), &memory),
            "site.gpkg cannot be created: GDAL writes only the system's own files");
  EXPECT_TRUE(memory.all_names().empty());
}

// A writing that stops (here a point refused after thousands were written)
// leaves the old files byte for byte, and no temporary.
TEST_F(GisWriters, AWritingThatStopsKeepsTheOldFiles) {
  for (const gis_kind& k : gis_kinds) {
    SCOPED_TRACE(k.name);
    empty_folder();
    for (const std::string& name : k.files) write_file(name, "old " + name);
    std::vector<point> many;
    for (int i = 1; i <= 5000; ++i)
      many.push_back(survey_point(std::to_string(i), std::to_string(i), 1000000 + i, 3000000 + i,
                                  5280, "SHOT"));
    many.back().number = "99999999999999999999999";
    EXPECT_NE(write(k.name, k.file, many, in_crs("EPSG:2232")), "");
    EXPECT_EQ(folder_names(), k.files);
    for (const std::string& name : k.files) EXPECT_EQ(read_file(name), "old " + name);
    // And replaced whole when the writing ends well.
    many.back().number = "5000";
    EXPECT_EQ(write(k.name, k.file, many, in_crs("EPSG:2232")), "");
    EXPECT_EQ(folder_names(), k.files);
    EXPECT_NE(run(std::string("ogrinfo -so -al ") + k.file).output.find("Feature Count: 5000"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace quorvel::formats
