// The DXF writers against the worked example, group by group.

#include <gtest/gtest.h>

#include "dxfdraw/dxf_output.hpp"
#include "support/headless_program.hpp"
#include "textio/text_files.hpp"

namespace quorvel::dxfdraw {
namespace {

using namespace quorvel::testing;

class DxfOutput : public in_temp_dir {
 protected:
  headless_program p;
  textio::output_file out;
  // What the writer puts in a file, each group as "code|value" on a line of
  // its own ("\n" between groups), CR LF checked.
  template <typename Write>
  std::string groups_of(Write write) {
    out = textio::create_output(p.state.disk, "out.dxf");
    write();
    out.commit();
    std::string bytes = read_file("out.dxf"), out;
    std::size_t at = 0;
    bool code = true;
    while (at < bytes.size()) {
      std::size_t end = bytes.find("\r\n", at);
      EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
      if (end == std::string::npos) break;
      out += bytes.substr(at, end - at);
      out += code ? "|" : "\n";
      code = !code;
      at = end + 2;
    }
    return out;
  }
};

TEST_F(DxfOutput, HeaderAndEnd) {
  EXPECT_EQ(groups_of([&] { write_dxf_header(out); }),
            " 0 |SECTION\n 2 |HEADER\n 9 |$ACADVER\n 1 |AC1006\n 0 |ENDSEC\n"
            " 0 |SECTION\n 2 |ENTITIES\n");
  EXPECT_EQ(groups_of([&] { write_dxf_end(out); }), " 0 |ENDSEC\n 0 |EOF\n");
}

TEST_F(DxfOutput, PointAnnotationOfTheWorkedExample) {
  EXPECT_EQ(groups_of([&] {
              write_point_annotation(out, 7, 5000, 4000, 100.5f, "CURB", text_height_for_scale(50));
            }),
            " 0 |POINT\n 8 |PNT\n 10 | 4000 \n 20 | 5000 \n"
            " 0 |TEXT\n 8 |NUM\n 62 | 14 \n 10 | 4002 \n 20 | 5002 \n 40 | 4 \n 1 | 7 \n"
            " 0 |TEXT\n 8 |PNTNOTE\n 62 | 10 \n 10 | 4002 \n 20 | 4994 \n 40 | 4 \n 1 |CURB\n"
            " 0 |TEXT\n 8 |SPOTSHOTS\n 62 | 1 \n 40 | 4 \n 10 | 4002 \n 20 | 4988 \n 1 | 100.5 \n");
}

TEST_F(DxfOutput, AHeightOfZeroPutsTheTextsOnThePoint) {
  EXPECT_EQ(
      groups_of([&] {
        write_point_annotation(out, 7, 5000.5, 4000.25, 0, "", text_height_for_scale(5));
      }),
      " 0 |POINT\n 8 |PNT\n 10 | 4000.25 \n 20 | 5000.5 \n"
      " 0 |TEXT\n 8 |NUM\n 62 | 14 \n 10 | 4000.25 \n 20 | 5000.5 \n 40 | 0 \n 1 | 7 \n"
      " 0 |TEXT\n 8 |PNTNOTE\n 62 | 10 \n 10 | 4000.25 \n 20 | 5000.5 \n 40 | 0 \n 1 |\n"
      " 0 |TEXT\n 8 |SPOTSHOTS\n 62 | 1 \n 40 | 0 \n 10 | 4000.25 \n 20 | 5000.5 \n 1 | 0 \n");
}

TEST_F(DxfOutput, ALongDescriptionIsWrittenWhole) {
  // Past the room an entity has on the stack: the groups after it follow.
  const std::string description(5000, 'D');
  const std::string groups =
      groups_of([&] { write_point_annotation(out, 7, 5000, 4000, 100.5f, description, 4); });
  EXPECT_NE(groups.find(" 8 |PNTNOTE\n 62 | 10 \n 10 | 4002 \n 20 | 4994 \n 40 | 4 \n 1 |" +
                        description + "\n 0 |TEXT\n 8 |SPOTSHOTS\n"),
            std::string::npos);
  EXPECT_EQ(groups.substr(groups.size() - 24), " 20 | 4988 \n 1 | 100.5 \n");
  layer_entry long_layer{std::string(3000, 'L'), std::string(3000, '7'), std::string(3000, 'T')};
  EXPECT_EQ(groups_of([&] { write_dxf_line(out, long_layer, 1, 2, 3, 4); }),
            " 0 |LINE\n 8 |" + long_layer.name + "\n 6 |" + long_layer.linetype_text + "\n 62 |" +
                long_layer.colour_text + "\n 10 | 1 \n 20 | 2 \n 11 | 3 \n 21 | 4 \n");
}

TEST_F(DxfOutput, TextHeightOfAScale) {
  const std::pair<std::int16_t, std::int16_t> cases[] = {{50, 4}, {20, 2}, {30, 2}, {100, 8},
                                                         {1, 0},  {6, 0},  {7, 1},  {-50, -4}};
  for (auto [scale, height] : cases) EXPECT_EQ(text_height_for_scale(scale), height) << scale;
}

TEST_F(DxfOutput, LinesAndArcsLeaveOutAnEmptyColourOrLinetype) {
  layer_entry curb{"CURB", "03", "DASHED    "};
  EXPECT_EQ(groups_of([&] { write_dxf_line(out, curb, 1, 2, 3.5, -4); }),
            " 0 |LINE\n 8 |CURB\n 6 |DASHED    \n 62 |03\n"
            " 10 | 1 \n 20 | 2 \n 11 | 3.5 \n 21 |-4 \n");
  layer_entry bare{"EDGE", "  ", ""};
  EXPECT_EQ(groups_of([&] { write_dxf_arc(out, bare, 1000, 1000, 100, 0, 90); }),
            " 0 |ARC\n 8 |EDGE\n 10 | 1000 \n 20 | 1000 \n 40 | 100 \n 50 | 0 \n 51 | 90 \n");
}

TEST_F(DxfOutput, ADoubleInExponentFormTakesE) {
  layer_entry edge{"EDGE", "", ""};
  EXPECT_EQ(groups_of([&] { write_dxf_line(out, edge, -0.070545168000000007, 1e17, 0.5, 2); }),
            " 0 |LINE\n 8 |EDGE\n 10 |-7.054516800000001E-02 \n 20 | 1E+17 \n"
            " 11 | .5 \n 21 | 2 \n");
}

TEST_F(DxfOutput, NumberLabel) {
  EXPECT_EQ(groups_of([&] { write_number_label(out, 12, 5000.25, 4000.5, 3); }),
            " 0 |TEXT\n 8 |NUM\n 62 | 14 \n 10 | 4002.5 \n 20 | 5002.25 \n 40 | 3 \n 1 | 12 \n");
}

}  // namespace
}  // namespace quorvel::dxfdraw
