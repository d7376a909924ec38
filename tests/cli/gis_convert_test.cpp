// The command line's GIS deliveries, what it refuses before GDAL writes a
// byte: standard output, a name that is no Shapefile's, a system not named,
// a companion that exists without --overwrite, a disk whose files GDAL
// cannot open. Nothing is written by any of them.

#include <gtest/gtest.h>

#include "cli_fixture.hpp"

namespace quorvel::cli {
namespace {

using namespace quorvel::testing;

using GisConvert = cli_in_memory;

TEST_F(GisConvert, RefusedBeforeAnythingIsWritten) {
  fs.add_file("site.pts", "1,5000,5000,100,CP\r\n2,5010,5020,101,IP\r\n");
  fs.add_file("lot.dbf", "the user's table");
  const said_run cases[] = {
      {{"convert", "site.pts", "-o", "-", "--to", "gpkg", "--crs", "EPSG:2232"},
       2,
       "quorvel: site.pts: GeoPackage is a file written by its name, which standard output "
       "cannot take: name it with -o\n"},
      {{"convert", "site.pts", "-o", "-", "--to", "shp", "--crs", "EPSG:2232"},
       2,
       "quorvel: site.pts: ESRI Shapefile is a set of files written by their names (.shp .shx "
       ".dbf .prj .cpg), which standard output cannot take: name it with -o\n"},
      {{"convert", "site.pts", "-o", "site.out", "--to", "shp", "--crs", "EPSG:2232"},
       2,
       "quorvel: site.pts: ESRI Shapefile is named NAME.shp: site.out is not\n"},
      {{"convert", "site.pts", "site.gpkg"},
       2,
       "quorvel: site.pts: GeoPackage holds the coordinate system of its points: name it with "
       "--crs\n"},
      {{"convert", "site.pts", "-o", "lot.shp", "--crs", "EPSG:2232"},
       1,
       "quorvel: lot.dbf: already exists; --overwrite replaces it\n"},
      {{"convert", "site.pts", "-o", "lot.shp", "--crs", "EPSG:2232", "--overwrite"},
       1,
       "quorvel: lot.shp: cannot be created: GDAL writes only the system's own files\n"},
  };
  expect_runs(fs, cases);
  EXPECT_EQ(fs.all_names(), (std::vector<std::string>{"lot.dbf", "site.pts"}));
  EXPECT_EQ(file("lot.dbf"), "the user's table");
  // From standard input, whose output would be standard output.
  const cli_run r =
      run({"convert", "-", "--to", "gpkg", "--crs", "EPSG:2232"}, {.in = "1,5000,5000,100,CP\r\n"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace quorvel::cli
