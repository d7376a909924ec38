/*
 * Asks for a layer name on the screen until the layer file accepts it, then stores that layer's
 * colour and linetype texts for the drafting. The file is looked up anew for each answer, and a
 * failure to read it leaves the loop as an exception.
 */
#include "dxfdraw/layer_prompt.hpp"

#include "dxfdraw/layer_table.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"

namespace quorvel::dxfdraw {

namespace {

void ask_name(dialog::program_state& state, std::string& name) {
  textio::locate(state, 19, 1);
  textio::set_colours(state, 3, 3);
  textio::print(state, {std::string(69, '.')});
  textio::locate(state, 19, 1);
  textio::set_colours(state, 4, 3);
  // The lookup compares exactly, so the answer has to be in upper case before it gets there.
  name = textio::upper_case(textio::ask_text(state, "     Layer name", true));
  textio::locate(state, 22, 5);
  textio::set_colours(state, 0, 3);
  textio::print(state, {std::string(36, ' ')});
}

}  // namespace

void select_layer(dialog::program_state& state, drafting_values& values, std::string& layer_name) {
  for (;;) {
    ask_name(state, layer_name);
    layers_line found;
    layer_lookup result = look_up_layer(state.disk, layer_name, found);
    if (result == layer_lookup::no_match) {
      textio::locate(state, 15, 18);
      textio::set_colours(state, 7, 4);
      textio::print(state, {" Invalid Layer! "});
      continue;
    }
    // With an empty file the name is accepted too, but the earlier colour and linetype texts stay
    // in force.
    if (result == layer_lookup::matched) {
      values.colour_text = found.colour_text;
      values.linetype_text = found.linetype_text;
    }
    break;
  }
  textio::locate(state, 15, 1);
  textio::set_colours(state, 0, 3);
  // The name starts at column 18, where " Invalid Layer! " covers columns 18 to 33; the 32 blanks
  // after it wipe out that message.
  textio::print(state, {" Current layer:  ", layer_name, std::string(32, ' ')});
}

}  // namespace quorvel::dxfdraw
