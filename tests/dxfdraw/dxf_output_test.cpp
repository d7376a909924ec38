// The DXF writers against the worked example, group by group.

#include <gtest/gtest.h>

#include "dxfdraw/dxf_output.hpp"
#include "dxfdraw/layer_table.hpp"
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

// The tables of a drawing without a layer list: the solid linetype and
// the layers of the annotations, in their texts' colours.
constexpr std::string_view annotation_layers =
    " 0 |LAYER\n 2 |PNT\n 70 | 0 \n 62 | 7 \n 6 |CONTINUOUS\n"
    " 0 |LAYER\n 2 |NUM\n 70 | 0 \n 62 | 14 \n 6 |CONTINUOUS\n"
    " 0 |LAYER\n 2 |PNTNOTE\n 70 | 0 \n 62 | 10 \n 6 |CONTINUOUS\n"
    " 0 |LAYER\n 2 |SPOTSHOTS\n 70 | 0 \n 62 | 1 \n 6 |CONTINUOUS\n";
constexpr std::string_view solid_linetype =
    " 0 |LTYPE\n 2 |CONTINUOUS\n 70 | 0 \n 3 |Solid line\n 72 | 65 \n 73 | 0 \n 40 | 0 \n";

TEST_F(DxfOutput, HeaderTablesAndEnd) {
  EXPECT_EQ(groups_of([&] { write_dxf_header(out); }),
            " 0 |SECTION\n 2 |HEADER\n 9 |$ACADVER\n 1 |AC1006\n 0 |ENDSEC\n"
            " 0 |SECTION\n 2 |TABLES\n"
            " 0 |TABLE\n 2 |LTYPE\n 70 | 1 \n" +
                std::string(solid_linetype) +
                " 0 |ENDTAB\n"
                " 0 |TABLE\n 2 |LAYER\n 70 | 4 \n" +
                std::string(annotation_layers) +
                " 0 |ENDTAB\n 0 |ENDSEC\n"
                " 0 |SECTION\n 2 |ENTITIES\n");
  EXPECT_EQ(groups_of([&] { write_dxf_end(out); }), " 0 |ENDSEC\n 0 |EOF\n");
}

TEST_F(DxfOutput, TablesOfALayerList) {
  // Each layer once, the first line winning; a lower-case key is no layer,
  // nor one that no DXF table may hold; a linetype no table may hold is
  // none: RAIL is continuous.
  // A linetype is named as its entities name it (the trailing blanks of
  // "DASHED    " before a note in column 40 kept), its pattern found by its name in
  // any case and scaled by the drawing scale (20); FENCE is no standard
  // name: a solid line of that name. A colour that is no number is 7; a
  // list that names PNT gives its own.
  const std::string list =
      "CURB               03        DASHED    the curb\r\n"
      "EDGE               02\r\n"
      "Curb               09        CENTER\r\n"
      "CURB               04        CONTINUOUS\r\n"
      "FENCE              XY        FENCE\r\n"
      "UTIL               06        hidden\r\n"
      "WALL               01        DASHED\r\n"
      "PNT                02        DASHDOT\r\n"
      "A/B                03\r\n"
      "RAIL               03        DASH;DOT\r\n";
  const dxf_tables tables = tables_of(layers_lines_of("Layers.Dat", list), 20);
  EXPECT_EQ(
      groups_of([&] { write_dxf_tables(out, tables); }),
      " 0 |SECTION\n 2 |TABLES\n"
      " 0 |TABLE\n 2 |LTYPE\n 70 | 7 \n" +
          std::string(solid_linetype) +
          " 0 |LTYPE\n 2 |DASHED    \n 70 | 0 \n 3 |Dashed __ __ __ __ __ __ __ __\n 72 | 65 \n"
          " 73 | 2 \n 40 | 15 \n 49 | 10 \n 49 |-5 \n"
          " 0 |LTYPE\n 2 |FENCE\n 70 | 0 \n 3 |Solid line\n 72 | 65 \n 73 | 0 \n 40 | 0 \n"
          " 0 |LTYPE\n 2 |hidden\n 70 | 0 \n 3 |Hidden _ _ _ _ _ _ _ _ _ _ _ _\n 72 | 65 \n"
          " 73 | 2 \n 40 | 7.5 \n 49 | 5 \n 49 |-2.5 \n"
          " 0 |LTYPE\n 2 |DASHED\n 70 | 0 \n 3 |Dashed __ __ __ __ __ __ __ __\n 72 | 65 \n"
          " 73 | 2 \n 40 | 15 \n 49 | 10 \n 49 |-5 \n"
          " 0 |LTYPE\n 2 |DASHDOT\n 70 | 0 \n 3 |Dash dot __ . __ . __ . __ . __\n 72 | 65 \n"
          " 73 | 4 \n 40 | 20 \n 49 | 10 \n 49 |-5 \n 49 | 0 \n 49 |-5 \n"
          // The linetype of a line that makes no layer: an entity may take it.
          " 0 |LTYPE\n 2 |CENTER\n 70 | 0 \n 3 |Center ____ _ ____ _ ____ _ ____\n 72 | 65 \n"
          " 73 | 4 \n 40 | 40 \n 49 | 25 \n 49 |-5 \n 49 | 5 \n 49 |-5 \n"
          " 0 |ENDTAB\n"
          " 0 |TABLE\n 2 |LAYER\n 70 | 10 \n"
          " 0 |LAYER\n 2 |CURB\n 70 | 0 \n 62 | 3 \n 6 |DASHED    \n"
          " 0 |LAYER\n 2 |EDGE\n 70 | 0 \n 62 | 2 \n 6 |CONTINUOUS\n"
          " 0 |LAYER\n 2 |FENCE\n 70 | 0 \n 62 | 7 \n 6 |FENCE\n"
          " 0 |LAYER\n 2 |UTIL\n 70 | 0 \n 62 | 6 \n 6 |hidden\n"
          " 0 |LAYER\n 2 |WALL\n 70 | 0 \n 62 | 1 \n 6 |DASHED\n"
          " 0 |LAYER\n 2 |PNT\n 70 | 0 \n 62 | 2 \n 6 |DASHDOT\n"
          " 0 |LAYER\n 2 |RAIL\n 70 | 0 \n 62 | 3 \n 6 |CONTINUOUS\n" +
          std::string(annotation_layers.substr(annotation_layers.find(" 0 |LAYER\n 2 |NUM"))) +
          " 0 |ENDTAB\n 0 |ENDSEC\n");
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
  layer_entry odd{"RAIL", "03", "DASH;DOT"};
  EXPECT_EQ(groups_of([&] { write_dxf_line(out, odd, 1, 2, 3, 4); }),
            " 0 |LINE\n 8 |RAIL\n 62 |03\n 10 | 1 \n 20 | 2 \n 11 | 3 \n 21 | 4 \n");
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

TEST_F(DxfOutput, AnnotationOfAPointOfAnyFile) {
  // A number as an integer print item, an id as it is; with a Z the POINT
  // takes group 30 in single precision, the texts none.
  EXPECT_EQ(groups_of([&] {
              write_point_annotation(out, "40001", 5000, 4000, 100.5f, 100.5f, "CURB", 4);
            }),
            " 0 |POINT\n 8 |PNT\n 10 | 4000 \n 20 | 5000 \n 30 | 100.5 \n"
            " 0 |TEXT\n 8 |NUM\n 62 | 14 \n 10 | 4002 \n 20 | 5002 \n 40 | 4 \n 1 | 40001 \n"
            " 0 |TEXT\n 8 |PNTNOTE\n 62 | 10 \n 10 | 4002 \n 20 | 4994 \n 40 | 4 \n 1 |CURB\n"
            " 0 |TEXT\n 8 |SPOTSHOTS\n 62 | 1 \n 40 | 4 \n 10 | 4002 \n 20 | 4988 \n 1 | 100.5 \n");
  const std::string named =
      groups_of([&] { write_point_annotation(out, "STN1", 5, 4, 0, -2.25f, "", 0); });
  EXPECT_NE(named.find(" 10 | 4 \n 20 | 5 \n 30 |-2.25 \n 0 |TEXT\n"), std::string::npos);
  EXPECT_NE(named.find(" 1 |STN1\n"), std::string::npos);
  // The same number through either writer: the same bytes.
  EXPECT_EQ(groups_of([&] { write_point_annotation(out, "-7", 1, 2, 3, std::nullopt, "D", 4); }),
            groups_of([&] { write_point_annotation(out, -7, 1, 2, 3, "D", 4); }));
}

TEST_F(DxfOutput, PolylinesInThreeDimensionsAndFlat) {
  const layer_entry curb{"CURB", "03", "DASHED"}, edge{"EDGE", "", ""};
  const dxf_vertex three[] = {{4000, 5000, 100.5f}, {4010.25, 5000, 101}, {4010.25, 5010, -1}};
  EXPECT_EQ(groups_of([&] { write_dxf_polyline(out, curb, three, true, true); }),
            " 0 |POLYLINE\n 8 |CURB\n 6 |DASHED\n 62 |03\n 66 | 1 \n"
            " 10 | 0 \n 20 | 0 \n 30 | 0 \n 70 | 9 \n"
            " 0 |VERTEX\n 8 |CURB\n 10 | 4000 \n 20 | 5000 \n 30 | 100.5 \n 70 | 32 \n"
            " 0 |VERTEX\n 8 |CURB\n 10 | 4010.25 \n 20 | 5000 \n 30 | 101 \n 70 | 32 \n"
            " 0 |VERTEX\n 8 |CURB\n 10 | 4010.25 \n 20 | 5010 \n 30 |-1 \n 70 | 32 \n"
            " 0 |SEQEND\n 8 |CURB\n");
  EXPECT_EQ(groups_of([&] { write_dxf_polyline(out, edge, std::span(three, 2), false, false); }),
            " 0 |POLYLINE\n 8 |EDGE\n 66 | 1 \n 10 | 0 \n 20 | 0 \n 30 | 0 \n 70 | 0 \n"
            " 0 |VERTEX\n 8 |EDGE\n 10 | 4000 \n 20 | 5000 \n"
            " 0 |VERTEX\n 8 |EDGE\n 10 | 4010.25 \n 20 | 5000 \n"
            " 0 |SEQEND\n 8 |EDGE\n");
  // A line of many points, written in pieces, whole.
  std::vector<dxf_vertex> many(5000, dxf_vertex{1, 2, 3});
  const std::string long_line =
      groups_of([&] { write_dxf_polyline(out, edge, many, false, true); });
  std::size_t vertices = 0;
  for (std::size_t at = 0; (at = long_line.find(" 0 |VERTEX\n", at)) != std::string::npos; ++at)
    ++vertices;
  EXPECT_EQ(vertices, 5000u);
  EXPECT_TRUE(long_line.ends_with(" 70 | 32 \n 0 |SEQEND\n 8 |EDGE\n"));
}

TEST_F(DxfOutput, NumberLabel) {
  EXPECT_EQ(groups_of([&] { write_number_label(out, 12, 5000.25, 4000.5, 3); }),
            " 0 |TEXT\n 8 |NUM\n 62 | 14 \n 10 | 4002.5 \n 20 | 5002.25 \n 40 | 3 \n 1 | 12 \n");
  // The command line's numbers past 32767, in the same form.
  const std::string far = groups_of([&] { write_number_label(out, 2147483647, 1, 1, 3); });
  EXPECT_TRUE(far.ends_with(" 1 | 2147483647 \n")) << far;
  EXPECT_TRUE(
      groups_of([&] { write_number_label(out, -40000, 1, 1, 3); }).ends_with(" 1 |-40000 \n"));
}

}  // namespace
}  // namespace quorvel::dxfdraw
