// The whole command through the headless backend: the dialogue and the
// summary as the surveyor sees them, the three files byte for byte, and the
// failure routes.

#include <gtest/gtest.h>

#include <string>

#include "dxfdraw/dxf_output.hpp"
#include "dxfimport/dxf_to_pts.hpp"
#include "shell/main_menu.hpp"
#include "support/headless_program.hpp"
#include "textio/files.hpp"

namespace quorvel::dxfimport {
namespace {

using namespace quorvel::testing;

class DxfToPts : public in_temp_dir {
 protected:
  // A drawing as the drafting command writes it: three annotated points and
  // lines between them (each LINE starts at a point already annotated).
  static void write_drafted_drawing(const std::string& name) {
    headless_program w;
    textio::open_file(w.state, name, 1, textio::file_mode::output);
    dxfdraw::write_dxf_header(w.state, 1);
    dxfdraw::write_point_annotation(w.state, 1, 1, 5000, 4000, 100.5f, "CURB", 4);
    dxfdraw::write_point_annotation(w.state, 1, 2, 5100.5, 4200.25, 0, "LINE", 4);
    dxfdraw::write_point_annotation(w.state, 1, 3, 4900, 3900.125, 7, "POINT", 4);
    const dxfdraw::layer_entry layer{"CURB", "10", "DASHED"};
    dxfdraw::write_dxf_line(w.state, 1, layer, 4000, 5000, 4200.25, 5100.5);
    dxfdraw::write_dxf_line(w.state, 1, layer, 4200.25, 5100.5, 3900.125, 4900);
    dxfdraw::write_dxf_arc(w.state, 1, layer, 3000, 3000, 10, 0, 90);
    dxfdraw::write_dxf_end(w.state, 1);
    textio::close_file(w.state, 1);
  }

  // Runs "d" from the main menu with the answers; the summary waits for a key.
  void run(headless_program& p, std::string_view answers) {
    shell::enter_main_menu(p.state);
    p.type(answers);
    p.type("x");
    EXPECT_EQ(convert_dxf_to_pts(p.state), next_step::main_menu);
  }
};

std::string label(const char* easting, const char* northing, const char* number) {
  return std::string(" 0 \r\nTEXT\r\n 8 \r\nNUM\r\n 62 \r\n 14 \r\n 10 \r\n ") + easting +
         " \r\n 20 \r\n " + northing + " \r\n 40 \r\n 4 \r\n 1 \r\n " + number + " \r\n";
}

constexpr const char* header =
    " 0 \r\nSECTION\r\n 2 \r\nHEADER\r\n 9 \r\n$ACADVER\r\n 1 \r\nAC1006\r\n 0 \r\nENDSEC\r\n"
    " 0 \r\nSECTION\r\n 2 \r\nENTITIES\r\n";
constexpr const char* end = " 0 \r\nENDSEC\r\n 0 \r\nEOF\r\n";

TEST_F(DxfToPts, DraftedDrawingBecomesItsPointsInThreeFiles) {
  write_drafted_drawing("site.dxf");
  write_file("site", "work file of the same name");
  write_file("site.RAN", "record file of the same name");
  headless_program p;
  // An empty scale answer gives 50, so labels of height 4 stand 4 / 1.5 up and right.
  run(p, "Site.dxf{Enter}site{Enter}{Enter}100{Enter}");

  EXPECT_EQ(read_file("site.PTS"),
            "100,5000,4000,0,DXF\r\n101,5100.5,4200.25,0,DXF\r\n102,4900,3900.125,0,DXF\r\n");
  EXPECT_EQ(read_file("site.TXT"),
            " 100           5000          4000 \r\n"
            " 101           5100.5        4200.25 \r\n"
            " 102           4900          3900.125 \r\n");
  EXPECT_EQ(read_file("1site.DXF"),
            header + label("4002.666666666667", "5002.666666666667", "100") +
                label("4202.916666666667", "5103.166666666667", "101") +
                label("3902.791666666667", "4902.666666666667", "102") + end);
  EXPECT_EQ(read_file("site"), "work file of the same name");
  EXPECT_EQ(read_file("site.RAN"), "record file of the same name");

  // The summary's last line end scrolls rows 1 to 24 by one.
  EXPECT_EQ(p.screen(),
            "SD[R]>Pts[C]rd>PtsC[I]N>Pts[D]XF>PtsHP>P[t]sPts>[H]P[P]ts>DXFPts>CI[N] V  S  ? Q\n"
            "\n"
            " DXF to PTS: the POINTs, LINE starts and CIRCLE centres of a drawing\n"
            "\n"
            " DXF source file?\n"
            "(Do NOT include extension) Site.dxf\n"
            " Target filename?\n"
            "(Do NOT include extension): site\n"
            " Scale of existing drawing?\n"
            "  Created points 100 to 102\n"
            "\n"
            "\n"
            "               Two coordinate files were created ( 3  points)\n"
            "                      site.TXT,\n"
            "                      which is COLUMN delineated,\n"
            "                      site.PTS,\n"
            "                      which is COMMA delineated -\n"
            "                      as well as a new DXF file,\n"
            "                      1site.DXF\n"
            "                      which reflects the point numbering\n"
            "                      selected for the coordinate files.\n"
            "\n"
            "                                  Hit any key ...\n"
            "\n");
  struct {
    int row, column, fg, bg;
  } colours[] = {
      {3, 2, 4, 2},     // the banner
      {5, 2, 0, 3},     // " DXF source file?"
      {10, 3, 10, 3},   // " Created points"
      {13, 16, 0, 3},   // the count
      {14, 23, 10, 3},  // site.TXT
      {15, 23, 0, 3},   // which is COLUMN delineated
      {19, 23, 10, 3},  // 1site.DXF
      {23, 35, 0, 3},   // Hit any key
  };
  for (const auto& c : colours) {
    EXPECT_EQ(p.at(c.row, c.column).fg, c.fg) << c.row << "," << c.column;
    EXPECT_EQ(p.at(c.row, c.column).bg, c.bg) << c.row << "," << c.column;
  }
  EXPECT_EQ(p.state.dxf_import.points_created, 3);
  EXPECT_EQ(p.state.dxf_import.last_number, 102);
}

}  // namespace
}  // namespace quorvel::dxfimport
