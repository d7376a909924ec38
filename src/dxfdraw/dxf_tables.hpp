#pragma once
// The TABLES section of every drawing the program writes, between its
// header and its entities: each linetype and layer that its entities name is
// defined there, so that a CAD program that checks finds them and draws
// the lines in their linetypes.
//
//   Layers.Dat   CURB               03        DASHED
//                EDGE               02
//   LTYPE   CONTINUOUS (solid), DASHED (the standard pattern, at the scale)
//   LAYER   CURB colour 3 DASHED, EDGE colour 2 CONTINUOUS, then the
//           layers of the annotations: PNT 7, NUM 14, PNTNOTE 10,
//           SPOTSHOTS 1, all CONTINUOUS
//
// Each layer once, the first line of a name winning, as the layer prompt
// takes it; a key in lower case, which no typed name reaches, an empty one
// and one that no DXF table may hold (a control character, one of
// < > / \ " : ; ? * | = `) are no layers. A linetype text that no table may
// hold names no linetype: its layer, and its entities, are continuous. A linetype is named exactly
// as its entities name it, blanks included; the common names (CONTINUOUS, DASHED, HIDDEN, CENTER,
// PHANTOM, DOT, DASHDOT, BORDER, DIVIDE, in any case) get their standard
// patterns, any other name a continuous line. The patterns are the paper
// lengths of the standard ones (DASHED: a dash of .5 and a gap of .25)
// times the drawing scale, as the texts are: at scale 50 a dash of 25.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "textio/byte_sink.hpp"
#include "textio/disk.hpp"
#include "textio/text_files.hpp"

namespace quorvel::dxfdraw {

struct layers_line;

struct dxf_layer {
  std::string name;
  std::string colour_text;    // as Layers.Dat gives it: "03"
  std::string linetype_text;  // as Layers.Dat gives it, blanks included
};

struct dxf_tables {
  std::vector<dxf_layer> layers;  // besides the annotations' layers
  // Besides the layers' own: those of lines that make no layer, which an
  // empty answer at the layer prompt may still take (a key of blanks).
  std::vector<std::string> linetypes;
  double pattern_scale = 1;  // drawing units to a paper unit of the patterns
};

// A text that may name a layer or a linetype of a drawing.
bool is_table_name(std::string_view);
// A line of a layer list that makes a layer of the drawing's tables.
bool makes_layer(const layers_line&);
// A linetype text that names a linetype: not all blank, a table name.
bool names_linetype(std::string_view linetype_text);

// The drawing scale's lengths: scale 50 draws a paper unit as 50; a scale
// of 0 or below as 1.
double pattern_scale_of(std::int16_t scale);

// The tables of a drawing whose layers are the lines of a layer list.
dxf_tables tables_of(std::span<const layers_line>, std::int16_t scale);
// The tables of Layers.Dat in the current folder: without one, the
// annotations' layers alone; of one that cannot be read through, the lines
// before the one that fails (the layer prompt says why).
dxf_tables tables_of_layers_file(textio::disk&, std::int16_t scale);

void write_dxf_tables(textio::byte_sink&, const dxf_tables&);
void write_dxf_tables(textio::output_file&, const dxf_tables&);

}  // namespace quorvel::dxfdraw
