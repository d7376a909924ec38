// `quorvel convert ... --linework`: the lines of the field codes from every
// reader, the code table, the flags, and the mistakes said as such, on a
// folder in memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_fixture.hpp"

namespace quorvel::cli {
namespace {

using namespace quorvel::testing;

constexpr std::string_view layers =
    "CURB               03        DASHED\r\nFENCE              05\r\n";
// The same shots as PTS, CSV (with blanks after the commas) and Leica GSI
// coordinates (words 81 easting, 82 northing, 83 elevation, in mm).
constexpr std::string_view pts =
    "1,5000,4000,100.5,CURB\r\n2,5010,4000,101,FENCE B\r\n3,5000,4010,100.25,CURB\r\n"
    "4,5010,4010,102,FENCE E\r\n5,5020,4020,99,TREE\r\n";
constexpr std::string_view csv =
    "1, 5000, 4000, 100.5, CURB\r\n2, 5010, 4000, 101, FENCE B\r\n3, 5000, 4010, 100.25, CURB\r\n"
    "4, 5010, 4010, 102, FENCE E\r\n5, 5020, 4020, 99, TREE\r\n";
constexpr std::string_view gsi =
    "110001+00000001 81..00+04000000 82..00+05000000 83..00+00100500 71....+0000CURB \r\n"
    "110002+00000002 81..00+04000000 82..00+05010000 83..00+00101000 71....+000FENCE \r\n"
    "110003+00000003 81..00+04010000 82..00+05000000 83..00+00100250 71....+0000CURB \r\n"
    "110004+00000004 81..00+04010000 82..00+05010000 83..00+00102000 71....+000FENCE \r\n";

// The polylines of a drawing: "LAYER flags: e,n,z e,n,z ...", z only for
// the vertices that carry one.
std::vector<std::string> polylines(std::string_view drawing) {
  std::vector<std::string> groups;
  std::size_t at = 0;
  while (at < drawing.size()) {
    const std::size_t end = drawing.find("\r\n", at);
    if (end == std::string_view::npos) break;
    std::string_view line = drawing.substr(at, end - at);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    groups.emplace_back(line);
    at = end + 2;
  }
  std::vector<std::string> lines;
  std::string* line = nullptr;
  std::string vertex;
  bool in_vertex = false;
  for (std::size_t i = 0; i + 1 < groups.size(); i += 2) {
    const std::string &code = groups[i], &value = groups[i + 1];
    if (code == "0") {
      if (in_vertex && line) *line += " " + vertex;
      in_vertex = value == "VERTEX";
      vertex.clear();
      if (value == "POLYLINE") line = &lines.emplace_back();
      if (value == "SEQEND") line = nullptr;
      continue;
    }
    if (!line) continue;
    if (in_vertex && (code == "10" || code == "20" || code == "30"))
      vertex += (vertex.empty() ? "" : ",") + value;
    else if (!in_vertex && code == "8")
      *line = value + *line;
    else if (!in_vertex && code == "70")
      *line += " " + value + ":";
  }
  return lines;
}

using Linework = cli_in_memory;

TEST_F(Linework, TheLinesOfTheCodesFromEveryReader) {
  fs.add_file("Layers.Dat", layers);
  fs.add_file("job.pts", pts);
  fs.add_file("job.csv", csv);
  fs.add_file("job.gsi", gsi);
  // 3D polylines (flag 8) through each point of a code at its elevation;
  // the fence ends at its E; the tree stays a point.
  const std::vector<std::string> expected = {"CURB 8: 4000,5000,100.5 4010,5000,100.25",
                                             "FENCE 8: 4000,5010,101 4010,5010,102"};
  for (const char* source : {"job.pts", "job.csv", "job.gsi"}) {
    SCOPED_TRACE(source);
    const cli_run r = run({"convert", source, "-o", "lines.dxf", "--linework", "--overwrite"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> drawn = polylines(file("lines.dxf"));
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, expected);
    // Five points annotated, or four from the GSI file.
    EXPECT_NE(file("lines.dxf")
                  .find(source == std::string("job.gsi") ? " 4 \r\n 0 \r\nTEXT\r\n 8 \r\nPNTNOTE"
                                                         : " 5 \r\n 0 \r\nTEXT\r\n 8 \r\nPNTNOTE"),
              std::string::npos);
  }
  // Alone --linework draws: the drawing's name is the drafting's, NAME.DXF.
  EXPECT_EQ(run({"convert", "job.gsi", "--linework"}).status, 0);
  EXPECT_EQ(polylines(file("job.DXF")).size(), 2u);
}

TEST_F(Linework, ACodeTableOfItsOwnFlatLinesAndPointsWithTheirElevation) {
  fs.add_file("job.pts", pts);
  // Codes that can be no layer's name are said, and stay points.
  fs.add_file("codes.txt",
              "FENCE              01        HIDDEN\r\nCurb               03\r\n"
              "CURB/TOP           03\r\n");
  const cli_run r =
      run({"convert", "--linework", "codes.txt", "job.pts", "job.dxf", "--2d", "--3d"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "quorvel: codes.txt: \"Curb\" is no code: codes are written in upper case\n"
            "quorvel: codes.txt: \"CURB/TOP\" is no code: a layer's name has no control "
            "character nor < > / \\ \" : ; ? * | = `\n");
  const std::string drawing = file("job.dxf");
  EXPECT_EQ(polylines(drawing), std::vector<std::string>{"FENCE 0: 4000,5010 4010,5010"});
  EXPECT_NE(drawing.find(" 0 \r\nPOLYLINE\r\n 8 \r\nFENCE\r\n 6 \r\nHIDDEN\r\n 62 \r\n01\r\n"),
            std::string::npos);
  // The table's layer and its linetype are defined; no Layers.Dat here.
  EXPECT_NE(drawing.find(
                " 0 \r\nLAYER\r\n 2 \r\nFENCE\r\n 70 \r\n 0 \r\n 62 \r\n 1 \r\n 6 \r\nHIDDEN\r\n"),
            std::string::npos);
  EXPECT_NE(drawing.find(" 0 \r\nLTYPE\r\n 2 \r\nHIDDEN\r\n"), std::string::npos);
  EXPECT_NE(
      drawing.find(
          " 0 \r\nPOINT\r\n 8 \r\nPNT\r\n 10 \r\n 4000 \r\n 20 \r\n 5000 \r\n 30 \r\n 100.5 \r\n"),
      std::string::npos);
}

TEST_F(Linework, MistakesAreSaidAndNothingIsWritten) {
  fs.add_file("job.pts", pts);
  fs.add_file("job.gsi", gsi);
  const said_run cases[] = {
      {{"convert", "job.pts", "job.dxf", "--linework"}, 1, "quorvel: Layers.Dat: does not exist\n"},
      {{"convert", "job.pts", "job.dxf", "--linework", "codes.dat"},
       1,
       "quorvel: codes.dat: does not exist\n"},
      // The name after --linework is the code table's.
      {{"convert", "--linework", "job.gsi", "job.dxf"},
       2,
       "quorvel: convert: --linework job.gsi: is a Leica GSI, not a code table: give the code "
       "table right after --linework, or --linework after the names\n"},
      {{"convert", "job.pts", "--linework", "job.dxf"},
       2,
       "quorvel: convert: --linework job.dxf: there is no such code table; a drawing's name goes "
       "before --linework, or give --linework=CODES\n"},
      {{"convert", "job.pts", "job.csv", "--3d"},
       2,
       "quorvel: job.pts: --linework, --2d and --3d draw DXF, not CSV\n"},
      {{"convert", "job.pts", "--to", "kml", "--2d"},
       2,
       "quorvel: convert: --linework, --2d and --3d draw DXF, not KML\n"},
  };
  expect_runs(fs, cases);
  for (const std::string& name : fs.all_names())
    EXPECT_TRUE(name == "job.pts" || name == "job.gsi") << name;
}

}  // namespace
}  // namespace quorvel::cli
