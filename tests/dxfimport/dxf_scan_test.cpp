// Reading a drawing as group code / value pairs: the points it gives, the
// faults it reports, and the same points as a plain field scan on the
// drawings the drafting command writes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "dxfdraw/dxf_output.hpp"
#include "dxfimport/dxf_scan.hpp"
#include "dxfimport/repeat_removal.hpp"
#include "support/headless_program.hpp"
#include "textio/number_parse.hpp"
#include "textio/text_files.hpp"

namespace quorvel::dxfimport {
namespace {

using namespace quorvel::testing;

using pairs = std::vector<std::pair<double, double>>;  // northing, easting

// Scans DXF text for the points of LINE, CIRCLE and POINT entities and checks the points, the
// faults and the number reading. This helper expects a clean scan and turns the points into pairs
// with northing first, although the file gives the easting, code 10, before it. Small hand-written
// drawings cover single rules. The last test writes a drawing with the program's own output
// functions and compares the scan, after repeats are removed, with field_scan, a simpler reading
// of the same file.
pairs points_of(std::string_view text) {
  scan_result r = scan_dxf_entities(text);
  EXPECT_FALSE(r.failure) << "fault at line " << r.failure->line;
  pairs out;
  for (const found_point& p : r.points) out.emplace_back(p.northing, p.easting);
  return out;
}

struct drawing_case {
  const char* what;
  const char* text;
  pairs expected;
};

TEST(DxfScan, TakesTheFirstCode10And20OfEachPointEntity) {
  // Lines are read two by two, so in the first case the 10 after 62 is a colour and not the start
  // of a coordinate; the next 10 is a code and gives easting 1.5. In the same way LINE or POINT as
  // the value of code 1 or 8 begins no entity. An unpaired code at the end does no harm once the
  // point is complete.
  const drawing_case cases[] = {
      {"a colour 10 before the point",
       "0\nLINE\n8\n0\n62\n10\n10\n1.5\n20\n2.5\n11\n3\n21\n4\n0\nEOF\n",
       {{2.5, 1.5}}},
      {"a layer named POINT",
       "0\nTEXT\n8\nPOINT\n10\n7\n20\n8\n0\nCIRCLE\n10\n1\n20\n2\n40\n3\n",
       {{2, 1}}},
      {"a text LINE", "0\nTEXT\n1\nLINE\n10\n7\n20\n8\n0\nEOF\n", {}},
      {"codes right-aligned after blanks, values padded",
       "  0\nPOINT\n  8\nPNT\n 10\n 4000 \n 20\n\t5000\t\n  0\nEOF\n",
       {{5000, 4000}}},
      {"code 20 before code 10", "0\nPOINT\n20\n5\n10\n6\n0\nEOF\n", {{5, 6}}},
      {"end point between the start's codes (AC1003)",
       "0\nLINE\n8\n1\n10\n1.5\n11\n2.0\n20\n-3.0\n21\n4.0\n30\n0.0\n0\nEOF\n",
       {{-3, 1.5}}},
      {"Z, handles, subclasses, thickness and extrusion",
       "0\nPOINT\n5\n7C\n100\nAcDbEntity\n8\n0\n100\nAcDbPoint\n10\n1\n20\n2\n30\n3\n39\n1\n"
       "210\n0\n220\n0\n230\n1\n0\nEOF\n",
       {{2, 1}}},
      {"header variables are no entities",
       "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n1\n20\n2\n9\n$"
       "EXTMAX\n10\n3\n20\n4\n0\nENDSEC\n0\nEOF\n",
       {}},
      {"block definitions skipped",
       "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB1\n10\n0\n20\n0\n0\nLINE\n10\n9\n20\n9\n0\nENDBLK\n"
       "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB1\n10\n5\n20\n5\n0\nCIRCLE\n10\n7\n20\n8"
       "\n"
       "0\nENDSEC\n0\nEOF\n",
       {{8, 7}}},
      {"paper space skipped",
       "0\nLINE\n67\n1\n10\n1\n20\n2\n0\nLINE\n67\n0\n10\n3\n20\n4\n0\nEOF\n",
       {{4, 3}}},
      {"nothing read after EOF",
       "0\nPOINT\n10\n1\n20\n2\n0\nEOF\nignore\n0\nLINE\n10\nx\n",
       {{2, 1}}},
      {"no EOF, a last code without its value", "0\nCIRCLE\n10\n1\n20\n2\n40", {{2, 1}}},
      {"a byte order mark", "\xEF\xBB\xBF  0\nPOINT\n10\n1\n20\n2\n", {{2, 1}}},
      {"entity names in lower case are other entities", "0\npoint\n10\n1\n20\n2\n", {}},
  };
  for (const drawing_case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(points_of(c.text), c.expected);
  }
}

TEST(DxfScan, LineEndsOfEveryKindReadAlike) {
  const std::string lf =
      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1.25\n 20\n2.5\n  0\nENDSEC\n  0\nEOF\n";
  std::string crlf, cr;
  for (char c : lf) {
    // Each line feed becomes a CR LF pair here and a lone CR in the other copy, so all three texts
    // differ in nothing else.
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    cr += c == '\n' ? '\r' : c;
  }
  for (const std::string& text : {lf, crlf, cr}) EXPECT_EQ(points_of(text), (pairs{{2.5, 1.25}}));
}

struct fault_case {
  const char* what;
  const char* text;
  scan_fault fault;
  std::size_t line;
  // Empty when the fault lies in an entity that gives no points, such as TEXT.
  const char* entity;
};

TEST(DxfScan, FaultsSayWhereTheyAre) {
  const fault_case cases[] = {
      {"LINE without code 20", "0\nLINE\n10\n1\n0\nEOF\n", scan_fault::entity_unended, 1, "LINE"},
      {"POINT cut short", "0\nSECTION\n0\nPOINT\n10\n1", scan_fault::entity_unended, 3, "POINT"},
      {"a word for a coordinate", "0\nLINE\n10\nabc\n20\n1\n", scan_fault::not_a_number, 4, "LINE"},
      {"an empty coordinate", "0\nCIRCLE\n10\n1\n20\n\n", scan_fault::not_a_number, 6, "CIRCLE"},
      {"a coordinate beyond a double", "0\nPOINT\n10\n1E999\n20\n1\n", scan_fault::number_too_large,
       4, "POINT"},
      {"a code that is no number", "0\nLINE\nTEN\n1\n", scan_fault::bad_code, 3, "LINE"},
      {"an empty code line", "0\nTEXT\n\n1\n", scan_fault::bad_code, 3, ""},
  };
  for (const fault_case& c : cases) {
    SCOPED_TRACE(c.what);
    scan_result r = scan_dxf_entities(c.text);
    // Must stop the test when there is no failure, since the checks below read from it.
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->fault, c.fault);
    EXPECT_EQ(r.failure->line, c.line);
    EXPECT_EQ(r.failure->entity, c.entity);
  }
}

TEST(DxfScan, CoordinatesReadAsTheProgramReadsNumbers) {
  // The whole text has to be a number, so 12abc is refused, as are the words inf and nan. D is
  // accepted as an exponent letter like E, and 1E999 is told apart from text that is no number.
  const struct {
    const char* text;
    value_status status;
    double value;
  } cases[] = {
      {" 4000 ", value_status::number, 4000},
      {"-0.0000", value_status::number, 0},
      {"1.5E+03", value_status::number, 1500},
      {"1.5D3", value_status::number, 1500},
      {"+5", value_status::number, 5},
      {".5", value_status::number, 0.5},
      {"inf", value_status::not_a_number, 0},
      {"nan", value_status::not_a_number, 0},
      {"-infinity", value_status::not_a_number, 0},
      {"12abc", value_status::not_a_number, 0},
      {"", value_status::not_a_number, 0},
      {"1E999", value_status::too_large, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // No case expects -1, so a reader that reports a number without storing it is caught.
    double v = -1;
    EXPECT_EQ(read_coordinate(c.text, v), c.status);
    if (c.status == value_status::number) {
      EXPECT_EQ(v, c.value);
    }
  }
  // The quick path gives the very double of the program's own parser.
  std::mt19937_64 rng(13);
  std::uniform_real_distribution<double> any(-1e7, 1e7);
  for (int i = 0; i < 20000; ++i) {
    char text[40];
    double d = any(rng);
    // Odd rounds write 17 significant digits, enough to name a double exactly; even rounds write
    // four decimals.
    std::snprintf(text, sizeof text, i % 2 ? "%.17g" : "%.4f", d);
    double v = 0;
    ASSERT_EQ(read_coordinate(text, v), value_status::number) << text;
    // Compared for exact equality, as repeats are later found by equal coordinates.
    ASSERT_EQ(v, textio::parse_number(text)) << text;
  }
}

// The field scan of the first version of the command, kept as the
// reference: every line trimmed and compared with the three names, the
// next "10" line, its value, one line passed over, the next value; 14 more
// lines passed over after a POINT. Repeats removed by comparing every pair
// with every other.
pairs field_scan(const std::string& text) {
  std::vector<std::string> fields;
  for (std::size_t at = 0; at < text.size();) {
    // Every line, the last included, must end in CR LF, because the next start is counted from the
    // end found here.
    std::size_t end = text.find("\r\n", at);
    std::string f = text.substr(at, end - at);
    // On a blank line nothing is found and the whole field is erased; the next step then wraps
    // round to 0 and leaves it empty.
    f.erase(0, f.find_first_not_of(' '));
    f.erase(f.find_last_not_of(' ') + 1);
    fields.push_back(f);
    at = end + 2;
  }
  pairs found;
  for (std::size_t i = 0; i < fields.size();) {
    const std::string f = fields[i++];
    // Values are compared as well as codes, so the drawing must have no layer or text with one of
    // these names. EDGE and CP keep to that.
    if (f != "LINE" && f != "CIRCLE" && f != "POINT") continue;
    while (i < fields.size() && fields[i] != "10") ++i;
    // With i on the "10", the easting is at i + 1, the code 20 at i + 2 and the northing at i + 3.
    double x = textio::parse_number(fields.at(i + 1)), y = textio::parse_number(fields.at(i + 3));
    found.emplace_back(y, x);
    i += 4;
    if (f == "POINT") i += 14;
  }
  pairs kept;
  for (std::size_t i = 0; i < found.size(); ++i) {
    // A copy is needed: the loop below also sets found[i] itself to zero, and the values are still
    // wanted after it.
    auto [n, e] = found[i];
    for (auto& other : found)
      if (other.first == n && other.second == e) other = {0, 0};
    // Drops the zeroed repeats, and with them each point that has a zero northing or easting of
    // its own. What remains keeps the order of first appearance.
    if (n != 0 && e != 0) kept.emplace_back(n, e);
  }
  return kept;
}

class DraftedDrawing : public in_temp_dir {};

TEST_F(DraftedDrawing, GivesThePointsOfTheFieldScan) {
  // Points with repeats and zero coordinates, lines and arcs between them.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pick(0, 59), coin(0, 9);
  // About one place in ten gets northing 0 and one in ten easting 0. The steps of 0.125 and 1.5
  // are exact in binary, so equal places stay equal after being written and read.
  std::vector<std::pair<double, double>> places;
  for (int i = 0; i < 60; ++i)
    places.emplace_back(coin(rng) == 0 ? 0 : 5000 + pick(rng) * 0.125,
                        coin(rng) == 1 ? 0 : 4000 + i * 1.5);
  headless_program w;
  textio::output_file out = textio::create_output(w.state.disk, "drafted.dxf");
  dxfdraw::write_dxf_header(out);
  // 200 points drawn from 60 places make repeats certain.
  for (int i = 0; i < 200; ++i) {
    auto [n, e] = places[std::size_t(pick(rng))];
    dxfdraw::write_point_annotation(out, std::int16_t(i + 1), n, e, 12.5f, "CP", 4);
  }
  const dxfdraw::layer_entry layer{"EDGE", "3", "HIDDEN"};
  for (int i = 0; i < 100; ++i) {
    auto [n1, e1] = places[std::size_t(pick(rng))];
    // The second place is only the far end of a line and must not turn up as a point of its own.
    auto [n2, e2] = places[std::size_t(pick(rng))];
    // Seven in ten are lines and the rest arcs, whose centre is the point to be found.
    if (coin(rng) < 7)
      dxfdraw::write_dxf_line(out, layer, e1, n1, e2, n2);
    else
      dxfdraw::write_dxf_arc(out, layer, e1, n1, 25, 0, 90);
  }
  dxfdraw::write_dxf_end(out);
  // The file has to be committed before it is read back below.
  out.commit();

  const std::string text = read_file("drafted.dxf");
  scan_result r = scan_dxf_entities(text);
  ASSERT_FALSE(r.failure);
  pairs ours;
  // first_appearances gives positions in r.points, not points, so the coordinates are fetched
  // here.
  for (std::size_t i : first_appearances(r.points))
    ours.emplace_back(r.points[i].northing, r.points[i].easting);
  // Order counts too: both sides must list the points as they first appear in the file.
  EXPECT_EQ(ours, field_scan(text));
  // Keeps the comparison from passing on two empty or very short lists.
  EXPECT_GT(ours.size(), 30u);
}

}  // namespace
}  // namespace quorvel::dxfimport
