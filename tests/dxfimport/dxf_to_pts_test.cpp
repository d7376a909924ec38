// The whole command through the headless backend: the dialogue and the
// summary as the surveyor sees them, the three files byte for byte, and the
// failure routes.

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "dxfdraw/dxf_output.hpp"
#include "dxfdraw/layer_table.hpp"
#include "dxfimport/dxf_to_pts.hpp"
#include "dxfimport/import_files.hpp"
#include "shell/main_menu.hpp"
#include "support/headless_program.hpp"
#include "textio/print.hpp"
#include "textio/text_files.hpp"

namespace quorvel::dxfimport {
namespace {

using namespace quorvel::testing;

class DxfToPts : public in_temp_dir {
 protected:
  // A drawing as the drafting command writes it: three annotated points and
  // lines between them (each LINE starts at a point already annotated).
  static void write_drafted_drawing(const std::string& name) {
    headless_program w;
    textio::output_file out = textio::create_output(w.state.disk, name);
    const dxfdraw::layers_line curb{"CURB", "10", "DASHED"};
    dxfdraw::write_dxf_header(out, dxfdraw::tables_of(std::span(&curb, 1), 50));
    dxfdraw::write_point_annotation(out, 1, 5000, 4000, 100.5f, "CURB", 4);
    dxfdraw::write_point_annotation(out, 2, 5100.5, 4200.25, 0, "LINE", 4);
    dxfdraw::write_point_annotation(out, 3, 4900, 3900.125, 7, "POINT", 4);
    const dxfdraw::layer_entry layer{"CURB", "10", "DASHED"};
    dxfdraw::write_dxf_line(out, layer, 4000, 5000, 4200.25, 5100.5);
    dxfdraw::write_dxf_line(out, layer, 4200.25, 5100.5, 3900.125, 4900);
    dxfdraw::write_dxf_arc(out, layer, 3000, 3000, 10, 0, 90);
    dxfdraw::write_dxf_end(out);
    out.commit();
  }

  // Runs "d" from the main menu with the answers; the summary waits for a key.
  void run(headless_program& p, std::string_view answers) {
    shell::enter_main_menu(p.state);
    p.type(answers);
    p.type("x");
    EXPECT_EQ(dxf_to_pts(p.state, p.state.dxf_import), dialog::next_step::main_menu);
  }
};

std::string label(const char* easting, const char* northing, const char* number) {
  return std::string(" 0 \r\nTEXT\r\n 8 \r\nNUM\r\n 62 \r\n 14 \r\n 10 \r\n ") + easting +
         " \r\n 20 \r\n " + northing + " \r\n 40 \r\n 4 \r\n 1 \r\n " + number + " \r\n";
}

// The numbering drawing's header: without a Layers.Dat, the tables define
// the solid linetype and the layers of the annotations.
std::string layer(const char* name, const char* colour) {
  return std::string(" 0 \r\nLAYER\r\n 2 \r\n") + name + "\r\n 70 \r\n 0 \r\n 62 \r\n " + colour +
         " \r\n 6 \r\nCONTINUOUS\r\n";
}
const std::string header =
    " 0 \r\nSECTION\r\n 2 \r\nHEADER\r\n 9 \r\n$ACADVER\r\n 1 \r\nAC1006\r\n 0 \r\nENDSEC\r\n"
    " 0 \r\nSECTION\r\n 2 \r\nTABLES\r\n"
    " 0 \r\nTABLE\r\n 2 \r\nLTYPE\r\n 70 \r\n 1 \r\n"
    " 0 \r\nLTYPE\r\n 2 \r\nCONTINUOUS\r\n 70 \r\n 0 \r\n 3 \r\nSolid line\r\n 72 \r\n 65 \r\n"
    " 73 \r\n 0 \r\n 40 \r\n 0 \r\n 0 \r\nENDTAB\r\n"
    " 0 \r\nTABLE\r\n 2 \r\nLAYER\r\n 70 \r\n 4 \r\n" +
    layer("PNT", "7") + layer("NUM", "14") + layer("PNTNOTE", "10") + layer("SPOTSHOTS", "1") +
    " 0 \r\nENDTAB\r\n 0 \r\nENDSEC\r\n"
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
  // The terminal check reads this very drawing from the fixtures.
  EXPECT_EQ(read_file(QUORVEL_SOURCE_DIR "/tests/dxfimport/fixtures/drafted.dxf"),
            read_file("site.dxf"));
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

TEST_F(DxfToPts, DrawingWithoutPointsGivesEmptyFilesAndSaysNone) {
  write_file("faces.dxf", "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n10\n1\n20\n2\n0\nENDSEC\n0\nEOF\n");
  headless_program p;
  p.state.dxf_import.last_number = 57;  // of an earlier conversion
  run(p, "faces{Enter}faces{Enter}{Enter}{Enter}");
  EXPECT_EQ(read_file("faces.PTS"), "");
  EXPECT_EQ(read_file("faces.TXT"), "");
  EXPECT_EQ(read_file("1faces.DXF"), header + end);
  EXPECT_EQ(p.row(10), "  Created points 1 to 0");
  EXPECT_EQ(p.row(13), "               Two coordinate files were created ( 0  points)");
}

TEST_F(DxfToPts, ColumnFileLinesAreThePrintItemsInTheirZones) {
  // Numbers long enough to run past a zone, negative ones, exponent forms.
  write_file("odd.dxf",
             "0\nPOINT\n10\n1E17\n20\n-1234567.123456789\n"
             "0\nPOINT\n10\n-0.000123\n20\n12345678901234.5\n0\nPOINT\n10\n1\n20\n1\n");
  headless_program p;
  run(p, "odd{Enter}odd{Enter}{Enter}-2{Enter}");
  headless_program w;
  textio::output_file out = textio::create_output(w.state.disk, "expected.txt");
  const double points[][2] = {{-1234567.123456789, 1e17}, {12345678901234.5, -0.000123}, {1, 1}};
  std::int16_t number = -2;
  for (const auto& pt : points)
    textio::print_to_file(out,
                          {number++, textio::zone, pt[0], textio::zone, pt[1], textio::line_end});
  out.commit();
  EXPECT_EQ(read_file("odd.TXT"), read_file("expected.txt"));
  EXPECT_EQ(
      read_file("odd.PTS"),
      "-2,-1234567.123456789,1D+17,0,DXF\r\n-1,12345678901234.5,-.000123,0,DXF\r\n0,1,1,0,DXF\r\n");
}

TEST_F(DxfToPts, ProgressLinesLeaveTheScreenAsPrinted) {
  // Numbers -12 to 2: the progress lines of -12 to -10 are a column longer
  // than the last one, and their trailing blank stays in colour 10.
  std::string drawing;
  for (int i = 1; i <= 15; ++i) drawing += "0\nPOINT\n10\n" + std::to_string(i) + "\n20\n1\n";
  write_file("many.dxf", drawing);
  headless_program p;
  run(p, "many{Enter}many{Enter}{Enter}-12{Enter}");
  EXPECT_EQ(p.row(10), "  Created points-12 to 2");
  EXPECT_EQ(p.at(10, 26).fg, 10);
  EXPECT_EQ(p.at(10, 27).fg, 11);
}

TEST_F(DxfToPts, NamesOfTheFiles) {
  const struct {
    const char* source_answer;
    const char* target;
    import_names names;
  } cases[] = {
      {"site", "site", {"site.DXF", "site.PTS", "site.TXT", "1site.DXF"}},
      {"site",
       "longsitename",
       {"site.DXF", "longsitename.PTS", "longsitename.TXT", "1longsit.DXF"}},
      {"site", "Job.pts", {"site.DXF", "Job.pts.PTS", "Job.pts.TXT", "1Job.pts.DXF"}},
  };
  for (const auto& c : cases) {
    import_names n = names_for(c.source_answer, c.target);
    EXPECT_EQ(n.source, c.names.source);
    EXPECT_EQ(n.pts, c.names.pts);
    EXPECT_EQ(n.column, c.names.column);
    EXPECT_EQ(n.drawing, c.names.drawing);
  }
}

TEST_F(DxfToPts, EmptyAnswerAtANamePromptGoesBackToTheMenu) {
  write_drafted_drawing("site.dxf");
  for (const char* answers : {"{Enter}", "site{Enter}{Enter}"}) {
    headless_program p(answers);
    EXPECT_EQ(dxf_to_pts(p.state, p.state.dxf_import), dialog::next_step::main_menu);
    EXPECT_FALSE(file_exists("site.PTS"));
  }
}

// Every failure: the file route's message on row 5, one key, the main
// menu. A drawing that cannot be read through keeps the PTS file that the
// Y would have replaced as it was, and says so on row 6; the column file
// and other files stay as they were.
TEST_F(DxfToPts, FailuresTakeTheFileRouteAndSayWhatWentWrong) {
  const struct {
    const char* what;
    const char* drawing;  // written as d.dxf; nullptr: none
    const char* answers;  // "y": the old site.PTS and site.TXT replaced
    const char* message;
    bool pts_kept_said;
  } cases[] = {
      {"no such drawing", nullptr, "nothing{Enter}site{Enter}", "nothing.DXF does not exist.",
       false},
      {"a binary drawing", "AutoCAD Binary DXF\r\n\x1a", "d{Enter}site{Enter}{Enter}{Enter}y",
       "d.DXF is a binary DXF: save it as an ASCII DXF.", true},
      {"a LINE without its point", "0\nLINE\n10\n1\n0\nEOF\n", "d{Enter}site{Enter}{Enter}{Enter}y",
       "d.DXF has a LINE without its point (line 1).", true},
      {"a coordinate that is no number", "0\nPOINT\n10\n1\n20\nx\n",
       "d{Enter}site{Enter}{Enter}{Enter}y", "d.DXF has no number at line 6.", true},
      {"a code line that is no number", "0\nPOINT\n1O\n1\n", "d{Enter}site{Enter}{Enter}{Enter}y",
       "d.DXF has no group code at line 3.", true},
      {"more points than numbers", "0\nPOINT\n10\n1\n20\n2\n0\nPOINT\n10\n3\n20\n4\n",
       "d{Enter}site{Enter}{Enter}32767{Enter}y",
       "d.DXF has 2 points: more than numbers up to 32767.", false},
      {"a folder for a drawing", nullptr, "folder{Enter}site{Enter}", "folder.DXF is a folder.",
       false},
      // Opening a pipe with no writer must not hang the program.
      {"a pipe for a drawing", nullptr, "pipe{Enter}site{Enter}", "pipe.DXF is not a file.", false},
  };
  std::filesystem::create_directory("folder.dxf");
  ASSERT_EQ(::mkfifo("pipe.dxf", 0600), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("d.dxf");
    if (c.drawing) write_file("d.dxf", c.drawing);
    write_file("site.PTS", "1,2,3,4,OLD\r\n");
    write_file("site.TXT", "old column file");
    headless_program p(c.answers);
    p.type("x");
    EXPECT_EQ(dxf_to_pts(p.state, p.state.dxf_import), dialog::next_step::main_menu);
    EXPECT_EQ(p.row(5), "                        " + std::string(c.message));
    EXPECT_EQ(p.row(6),
              c.pts_kept_said ? "                        site.PTS is kept as it was." : "");
    EXPECT_EQ(p.row(7), "                              Press any key");
    EXPECT_EQ(read_file("site.PTS"), "1,2,3,4,OLD\r\n");
    EXPECT_EQ(read_file("site.TXT"), "old column file");
    EXPECT_FALSE(file_exists("1site.DXF"));
    EXPECT_TRUE(p.state.disk.open_files().empty());
  }
}

TEST_F(DxfToPts, NoOutputIsWrittenOverTheDrawing) {
  // "1SITE" as target names the numbering drawing 1SITE.DXF: the drawing
  // 1site.dxf itself, matched ignoring case.
  const std::string drawing = "0\nPOINT\n10\n1\n20\n2\n";
  write_file("1site.dxf", drawing);
  std::filesystem::create_hard_link("1site.dxf", "linked.pts");
  for (const char* answers : {"1site{Enter}SITE{Enter}", "1site{Enter}linked{Enter}"}) {
    SCOPED_TRACE(answers);
    headless_program p(answers);
    p.type("x");
    EXPECT_EQ(dxf_to_pts(p.state, p.state.dxf_import), dialog::next_step::main_menu);
    EXPECT_NE(p.row(5).find(" is the source 1site.DXF: not written."), std::string::npos)
        << p.row(5);
    EXPECT_EQ(read_file("1site.dxf"), drawing);
  }
}

TEST_F(DxfToPts, AnOutputThatCannotBeWrittenIsNamed) {
  write_drafted_drawing("site.dxf");
  std::filesystem::create_directory("site.TXT");
  headless_program p("site{Enter}site{Enter}{Enter}{Enter}x");
  EXPECT_EQ(dxf_to_pts(p.state, p.state.dxf_import), dialog::next_step::main_menu);
  EXPECT_EQ(p.row(5), "                        site.TXT is a folder.");
  EXPECT_FALSE(file_exists("1site.DXF"));
}

}  // namespace
}  // namespace quorvel::dxfimport
