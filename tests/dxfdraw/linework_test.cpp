// The lines of the field codes: sequences of coded points against the
// lines they make, vertex by vertex, and the drawing that holds them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxfdraw/layer_table.hpp"
#include "dxfdraw/linework.hpp"
#include "dxfdraw/point_drawing.hpp"
#include "support/headless_program.hpp"

namespace quorvel::dxfdraw {
namespace {

using namespace quorvel::testing;

// Turns coded field descriptions into lines and checks both the lines and the DXF text written for
// them. These layer lines feed a code_table, which a line_assembly consults as points are added
// one by one. A line that ends comes back from add, and the rest come from finish, so finish has
// to follow the last point. The later tests send the same kind of points through point_drawing and
// compare pieces of the file it writes.
const std::vector<layers_line> code_lines = {
    {"CURB", "03", "DASHED"}, {"FENCE", "05", "FENCE"}, {"EP", "02", ""}, {"Wall", "01", ""}};

// A line as the test writes it: its layer, the numbers of its points, and
// "closed".
struct line_of {
  std::string layer;
  std::vector<int> points;
  bool closed = false;
  // Compares layer, point order and closing together, which is what lets whole vectors of lines be
  // checked at once.
  bool operator==(const line_of&) const = default;
};

// Lets a failed comparison print a line readably, for example "EP: 1 2 3 4 closed".
std::ostream& operator<<(std::ostream& out, const line_of& l) {
  out << l.layer << ":";
  for (int p : l.points) out << " " << p;
  return out << (l.closed ? " closed" : "");
}

// The lines of the descriptions, point n at easting n, in the order they
// are given: each as it ends, then those still open.
std::vector<line_of> lines_of(const std::vector<std::string>& descriptions) {
  const code_table codes(code_lines);
  line_assembly assembly(codes);
  std::vector<line_of> lines;
  // Copies the line at once, so the result does not depend on how long the assembly keeps it. The
  // easting gives back the point number.
  auto take = [&](const code_line& l) {
    line_of taken{l.layer->name, {}, l.closed};
    for (const dxf_vertex& v : l.vertices) taken.points.push_back(int(v.easting));
    lines.push_back(taken);
  };
  // Points are numbered from 1, so the description at index 2 lies at easting 3. A null result
  // means that no line was completed by this point.
  for (std::size_t n = 0; n < descriptions.size(); ++n)
    if (const code_line* l = assembly.add(descriptions[n], {double(n + 1), 0, 0})) take(*l);
  for (const code_line& l : assembly.finish()) take(l);
  return lines;
}

TEST(Linework, CodeSequencesMakeTheirLines) {
  const struct {
    const char* what;
    std::vector<std::string> descriptions;
    std::vector<line_of> lines;
  } cases[] = {
      {"one code continued", {"CURB", "CURB", "CURB"}, {{"CURB", {1, 2, 3}}}},
      {"any case, a note after the code", {"curb", "Curb top", "CURB  5.2"}, {{"CURB", {1, 2, 3}}}},
      {"B begins a new line",
       {"CURB", "CURB", "CURB B", "CURB"},
       {{"CURB", {1, 2}}, {"CURB", {3, 4}}}},
      {"E ends it, the next begins anew",
       {"FENCE B", "FENCE", "FENCE E", "FENCE", "FENCE"},
       {{"FENCE", {1, 2, 3}}, {"FENCE", {4, 5}}}},
      {"C closes it to its first point",
       {"EP", "EP", "EP", "EP c", "EP", "EP"},
       {{"EP", {1, 2, 3, 4}, true}, {"EP", {5, 6}}}},
      {"two codes interleaved",
       {"CURB", "FENCE", "CURB", "FENCE", "CURB E", "FENCE"},
       {{"CURB", {1, 3, 5}}, {"FENCE", {2, 4, 6}}}},
      {"the open lines in the order they began",
       {"FENCE", "CURB", "CURB", "FENCE"},
       {{"FENCE", {1, 4}}, {"CURB", {2, 3}}}},
      {"one point alone gives no line",
       {"CURB", "FENCE", "FENCE", "EP E", "CURB B"},
       {{"FENCE", {2, 3}}}},
      {"closed at its second point: the segment", {"EP", "EP C"}, {{"EP", {1, 2}}}},
      {"codes not in the table stay points",
       {"TREE", "CURB", "TREE B", "CURBX", "", "Wall", "WALL", "CURB"},
       {{"CURB", {2, 8}}}},
      {"a modifier alone is no code, a word of two letters no modifier",
       {"B", "CURB", "CURB BE", "CURB"},
       {{"CURB", {2, 3, 4}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(c.descriptions), c.lines) << c.what;
}

TEST(Linework, TheFirstLineOfACodeWinsAndLowerCaseKeysAreNone) {
  const std::vector<layers_line> lines = {
      {"CURB", "03", "DASHED"}, {"CURB", "04", "HIDDEN"}, {"Fence", "05", ""}, {"", "06", ""}};
  const code_table codes(lines);
  // Of the four lines one entry remains: the second CURB is a repeat, Fence has lower-case letters
  // and the last key is empty.
  ASSERT_EQ(codes.layers().size(), 1u);
  // Has to stop the test on null, because the next check reads through the pointer.
  ASSERT_NE(codes.find("CURB"), nullptr);
  EXPECT_EQ(codes.find("CURB")->colour_text, "03");
  EXPECT_EQ(codes.find("FENCE"), nullptr);
  EXPECT_EQ(codes.find(""), nullptr);
  // The first word is the code, upper-cased, and the single letter after it the modifier; blanks
  // in front and between are skipped, and rail has no effect.
  EXPECT_EQ(code_of("  fence  b  rail").code, "FENCE");
  EXPECT_EQ(code_of("  fence  b  rail").modifier, line_modifier::begin);
}

class PointDrawing : public in_temp_dir {
 protected:
  headless_program p;
  // The drawing of the points "description|elevation" along the easting,
  // from its ENTITIES on.
  std::string entities_of(const std::vector<std::pair<const char*, float>>& points,
                          const drawing_options& options) {
    textio::output_file out = textio::create_output(p.state.disk, "out.dxf");
    textio::output_file_sink sink(out);
    point_drawing drawing(sink, {}, options);
    int n = 0;
    for (const auto& [description, z] : points) {
      const std::string number = std::to_string(++n);
      // Point n lies at northing 5000 and easting 4000 + n. An elevation counts as present only
      // above -9, so -9.999 stands for none.
      drawing.add({number, 5000, 4000.0 + n, z, z > -9, description, description});
    }
    // Lines still open are written here, so this must come before the commit and the reading back.
    drawing.finish();
    out.commit();
    const std::string text = read_file("out.dxf");
    // The 10 steps over the eight letters of ENTITIES and its line end.
    return text.substr(text.find("ENTITIES\r\n") + 10);
  }
};

TEST_F(PointDrawing, EachLineWhenItEndsTheOpenOnesAtTheEnd) {
  const code_table codes(code_lines);
  // Point 3 ends the curb begun at point 1. Point 5 begins another curb that never gets a second
  // point.
  const std::string drawn = entities_of(
      {{"CURB", 100.5f}, {"EP E", 1}, {"CURB E", 101}, {"TREE", -9.999f}, {"CURB", 102}},
      {.scale = 0, .lines = &codes});
  // A point alone (EP) gives no line; the curb ends at point 3, after the
  // annotations of the points up to it; a point without elevation at 0.
  const std::size_t third = drawn.find("\r\nCURB E\r\n");
  const std::size_t line = drawn.find(" 0 \r\nPOLYLINE\r\n");
  const std::size_t fourth = drawn.find("\r\nTREE\r\n");
  ASSERT_NE(line, std::string::npos);
  EXPECT_LT(third, line);
  EXPECT_LT(line, fourth);
  // Vertices are at 4001 and 4003, as point 2 carries another code. Each has its own elevation,
  // and the flags 8 and 32 mark a 3D polyline and its vertices.
  EXPECT_EQ(
      drawn.substr(line, drawn.find("SEQEND", line) - line),
      " 0 \r\nPOLYLINE\r\n 8 \r\nCURB\r\n 6 \r\nDASHED\r\n 62 \r\n03\r\n 66 \r\n 1 \r\n"
      " 10 \r\n 0 \r\n 20 \r\n 0 \r\n 30 \r\n 0 \r\n 70 \r\n 8 \r\n"
      " 0 \r\nVERTEX\r\n 8 \r\nCURB\r\n 10 \r\n 4001 \r\n 20 \r\n 5000 \r\n 30 \r\n 100.5 \r\n"
      " 70 \r\n 32 \r\n"
      " 0 \r\nVERTEX\r\n 8 \r\nCURB\r\n 10 \r\n 4003 \r\n 20 \r\n 5000 \r\n 30 \r\n 101 \r\n"
      " 70 \r\n 32 \r\n 0 \r\n");
  // Starting 10 characters on puts the search inside the word already found, so only a second
  // polyline could match.
  EXPECT_EQ(drawn.find("POLYLINE", line + 10), std::string::npos) << "point 5 alone: no line";
  // TEXT follows the northing directly, which leaves no room for a code 30.
  EXPECT_NE(drawn.find(" 10 \r\n 4001 \r\n 20 \r\n 5000 \r\n 0 \r\nTEXT"), std::string::npos)
      << "no Z on a POINT";
}

TEST_F(PointDrawing, FlatLinesAndPointsWithTheirElevation) {
  const code_table codes(code_lines);
  // No point ends this curb, so it is written by finish. The two options are independent: the
  // vertices lose their Z while the points gain one.
  const std::string drawn =
      entities_of({{"CURB", 100.5f}, {"CURB", 101}, {"CURB", -9.999f}},
                  {.lines = &codes, .flat_lines = true, .points_with_elevation = true});
  EXPECT_NE(drawn.find(" 0 \r\nPOINT\r\n 8 \r\nPNT\r\n 10 \r\n 4001 \r\n 20 \r\n 5000 \r\n 30 \r\n"
                       " 100.5 \r\n 0 \r\nTEXT\r\n"),
            std::string::npos);
  // A point without elevation is a POINT without Z.
  EXPECT_NE(drawn.find(" 10 \r\n 4003 \r\n 20 \r\n 5000 \r\n 0 \r\nTEXT\r\n"), std::string::npos);
  // The flag is 0 here, and the next VERTEX follows straight after the northing, without codes 30
  // and 70.
  EXPECT_NE(drawn.find(" 70 \r\n 0 \r\n 0 \r\nVERTEX\r\n 8 \r\nCURB\r\n 10 \r\n 4001 \r\n 20 \r\n"
                       " 5000 \r\n 0 \r\nVERTEX\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace quorvel::dxfdraw
