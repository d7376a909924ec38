// Layers.Dat: the column cuts, the lookup and the layer prompt.

#include <gtest/gtest.h>

#include "dxfdraw/layer_prompt.hpp"
#include "dxfdraw/layer_table.hpp"
#include "support/headless_program.hpp"
#include "textio/file_error.hpp"

namespace quorvel::dxfdraw {
namespace {

using namespace quorvel::testing;

// Checks how layer definitions are cut from fixed columns, found by name and taken over by the
// prompt. The first test cuts single strings; the others write a Layers.Dat, then run
// look_up_layer or select_layer on the same program state. Typed keys must be queued before
// select_layer is called, since it reads its answers from them. Results are then read from the
// name, the drafting texts and the screen rows.
TEST(LayersLine, ColumnsAreCutAsTheyStand) {
  struct cut_case {
    const char* text;
    const char* key;
    const char* colour;
    const char* linetype;
  };
  // The key is the first 8 characters without trailing blanks, the colour the 2 characters from
  // column 20, the linetype the 10 from column 30. So LONGNAMEX gives LONGNAME, and DASHED before
  // an X in column 40 keeps its four blanks. A short line gives what it has.
  const cut_case cases[] = {
      {"CURB               03        DASHED", "CURB", "03", "DASHED"},
      {"CURB               03        DASHED    X", "CURB", "03", "DASHED    "},
      {"LONGNAMEX          7         CONTINUOUSLY", "LONGNAME", "7 ", "CONTINUOUS"},
      {"EDGE               02", "EDGE", "02", ""},
      {"EDGE               2", "EDGE", "2", ""},
      {"EDGE", "EDGE", "", ""},
      {"", "", "", ""},
      {"  A  B  C", "  A  B", "", ""},
  };
  for (const cut_case& c : cases) {
    SCOPED_TRACE(c.text);
    layers_line line = cut_layers_line(c.text);
    EXPECT_EQ(line.key, c.key);
    EXPECT_EQ(line.colour_text, c.colour);
    EXPECT_EQ(line.linetype_text, c.linetype);
  }
}

class LayerTable : public in_temp_dir {
 protected:
  headless_program p;
};

TEST_F(LayerTable, TheFirstLineWithTheUpperCaseKeyWins) {
  // Case counts in the comparison: CURB passes over the Curb line with 09 and stops at 03, before
  // 04 is reached.
  write_file("Layers.Dat",
             "Curb               09        HIDDEN\r\n"
             "CURB               03        DASHED\r\n"
             "CURB               04        CONTINUOUS\r\n"
             "        NO KEY     05        DOTTED\r\n"
             "\r\n");
  struct lookup_case {
    const char* name;  // already upper case, as select_layer hands it on
    layer_lookup result;
    const char* colour;
  };
  const lookup_case cases[] = {
      {"CURB", layer_lookup::matched, "03"},
      {"Curb", layer_lookup::matched, "09"},  // a typed name never reaches it: it is upper-cased
      {"NOKEY", layer_lookup::no_match, ""},
      {"CURBSIDEX", layer_lookup::no_match, ""},
      // Leading blanks of a line are dropped as the field is read, so its
      // columns move; the empty last line has the empty key.
      {"NO KEY", layer_lookup::matched, "  "},
      {"", layer_lookup::matched, ""},
  };
  for (const lookup_case& c : cases) {
    SCOPED_TRACE(c.name);
    layers_line found;
    EXPECT_EQ(look_up_layer(p.state.disk, c.name, found), c.result);
    if (c.result == layer_lookup::matched) {
      EXPECT_EQ(found.colour_text, c.colour);
    }
    // The file must be closed again after a miss as well as after a match.
    EXPECT_TRUE(p.state.disk.open_files().empty());
  }
}

TEST_F(LayerTable, AnInvalidNameIsAskedAgainAndAMatchIsShown) {
  write_file("Layers.Dat", "CURB               03        DASHED\r\n");
  // The first answer, curbs, is refused, so the second must still be waiting among the keys.
  p.type("curbs{Enter}Curb{Enter}");
  std::string name;
  select_layer(p.state, p.state.drafting, name);
  EXPECT_EQ(name, "CURB");
  EXPECT_EQ(p.state.drafting.colour_text, "03");
  EXPECT_EQ(p.state.drafting.linetype_text, "DASHED");
  EXPECT_EQ(p.row(15), " Current layer:  CURB");
  EXPECT_EQ(p.at(15, 1).fg, 0);
  EXPECT_EQ(p.at(15, 1).bg, 3);

  p.type("nosuch{Enter}");
  // A refused name leads back to the prompt, so a lone wrong answer can only end by running out of
  // keys.
  EXPECT_THROW(select_layer(p.state, p.state.drafting, name), platform::keys_exhausted);
  // The message takes the place of the name.
  EXPECT_EQ(p.row(15), " Current layer:   Invalid Layer!");
  EXPECT_EQ(p.at(15, 18).fg, 7);
  EXPECT_EQ(p.at(15, 18).bg, 4);
  EXPECT_EQ(p.row(19).substr(0, 17), "     Layer name? ");
}

TEST_F(LayerTable, AnEmptyFileTakesAnyNameAndKeepsTheTexts) {
  write_file("Layers.Dat", "");
  p.state.drafting.colour_text = "03";
  p.state.drafting.linetype_text = "DASHED";
  p.type("{Enter}");
  // The old name shows that the empty answer really replaces it.
  std::string name = "OLD";
  select_layer(p.state, p.state.drafting, name);
  EXPECT_EQ(name, "");
  EXPECT_EQ(p.state.drafting.colour_text, "03");
  EXPECT_EQ(p.state.drafting.linetype_text, "DASHED");
}

TEST_F(LayerTable, AMissingFileIsAFailureOfLayersDat) {
  p.type("curb{Enter}");
  std::string name;
  try {
    select_layer(p.state, p.state.drafting, name);
    // Without this line the test would pass when nothing is thrown.
    ADD_FAILURE() << "no failure";
  } catch (const textio::file_failure& f) {
    EXPECT_EQ(f.error().file, "Layers.Dat");
  }
}

}  // namespace
}  // namespace quorvel::dxfdraw
