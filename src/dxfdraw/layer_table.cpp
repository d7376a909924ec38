/*
 * Asks for a layer name until Layers.Dat accepts it, then takes over the colour and linetype of
 * the matching line. Each try opens the file anew and cuts its lines one by one until a key
 * matches, so nothing is cached between tries. The name goes to the caller's string at each
 * answer, even a refused one, while the two texts in the program state change only on a match.
 */
#include "dxfdraw/layer_table.hpp"

#include "dxfdraw/on_file.hpp"
#include "textio/files.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"

namespace quorvel::dxfdraw {

namespace {

// A line that ends before the field gives an empty text, one that ends inside it gives what is
// there: a 20-character line has a colour text of one character.
std::string columns(std::string_view text, std::size_t first, std::size_t count) {
  if (text.size() < first) return {};
  return std::string(text.substr(first - 1, count));
}

// The next line of Layers.Dat, or false at its end. A last line of blanks
// alone ends the file like an empty one.
bool next_line(program_state& state, std::string& text) {
  if (textio::at_end_of_file(state, layers_file_number)) return false;
  try {
    text = textio::read_text_field(state, layers_file_number);
  } catch (const textio::basic_error& e) {
    if (e.kind() != textio::error_kind::input_past_end) throw;
    text.clear();
  }
  return true;
}

layer_lookup scan_lines(program_state& state, std::string_view upper_name, layers_line& found) {
  std::string text;
  // Read apart from the loop to tell a file without lines, where select_layer takes any name, from
  // one that lacks the name, where it asks again.
  if (!next_line(state, text)) return layer_lookup::empty_file;
  do {
    layers_line line = cut_layers_line(text);
    // Keys have at most 8 characters, so a longer name matches none.
    if (line.key == upper_name) {
      found = std::move(line);
      return layer_lookup::matched;
    }
  } while (next_line(state, text));
  return layer_lookup::no_match;
}

void ask_name(program_state& state, std::string& name) {
  textio::locate(state, 19, 1);
  textio::set_colours(state, 3, 3);
  textio::print(state, {std::string(69, '.')});
  textio::locate(state, 19, 1);
  textio::set_colours(state, 4, 3);
  name = textio::upper_case(textio::ask_text(state, "     Layer name", true));
  textio::locate(state, 22, 5);
  textio::set_colours(state, 0, 3);
  textio::print(state, {std::string(36, ' ')});
}

}  // namespace

layers_line cut_layers_line(std::string_view text) {
  layers_line line;
  line.key = columns(text, 1, 8);
  while (!line.key.empty() && line.key.back() == ' ') line.key.pop_back();
  line.colour_text = columns(text, 20, 2);
  line.linetype_text = columns(text, 30, 10);
  return line;
}

layer_lookup look_up_layer(program_state& state, std::string_view upper_name, layers_line& found) {
  return on_file(layers_file_name, [&] {
    textio::open_file(state, layers_file_name, layers_file_number, textio::file_mode::input);
    layer_lookup result = scan_lines(state, upper_name, found);
    textio::close_file(state, layers_file_number);
    return result;
  });
}

void select_layer(program_state& state, std::string& layer_name) {
  for (;;) {
    ask_name(state, layer_name);
    layers_line found;
    layer_lookup result = look_up_layer(state, layer_name, found);
    if (result == layer_lookup::no_match) {
      // Column 18 follows the 17-character label, so the refusal covers the layer name.
      textio::locate(state, 15, 18);
      textio::set_colours(state, 7, 4);
      textio::print(state, {" Invalid Layer! "});
      continue;
    }
    if (result == layer_lookup::matched) {
      state.drafting.colour_text = found.colour_text;
      state.drafting.linetype_text = found.linetype_text;
    }
    break;
  }
  textio::locate(state, 15, 1);
  textio::set_colours(state, 0, 3);
  // The 32 blanks also wipe the 16-character refusal, however short the name is.
  textio::print(state, {" Current layer:  ", layer_name, std::string(32, ' ')});
}

}  // namespace quorvel::dxfdraw
