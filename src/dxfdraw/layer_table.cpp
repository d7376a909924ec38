/*
 * Reads a layer list line by line and cuts each line into key, colour and linetype at fixed
 * columns. One path stops at the first line with a wanted key, the others collect the lines, and
 * all go through next_line and cut_layers_line, so they agree on where a file ends and what a line
 * holds.
 */
#include "dxfdraw/layer_table.hpp"

#include "textio/read_fields.hpp"
#include "textio/text_files.hpp"

namespace quorvel::dxfdraw {

namespace {

// Takes count characters from the 1-based column first. A short line gives what it has: with 20
// characters, columns 20 to 21 yield one character, and columns 30 to 39 an empty text.
std::string columns(std::string_view text, std::size_t first, std::size_t count) {
  if (text.size() < first) return {};
  return std::string(text.substr(first - 1, count));
}

// The next line of Layers.Dat, or false at its end. A last line of blanks
// alone ends the file like an empty one.
bool next_line(textio::input_text& layers, std::string& text) {
  if (layers.at_end()) return false;
  try {
    text = textio::read_text_field(layers);
  } catch (const textio::file_failure& f) {
    // Only running out of text is taken as a line, an empty one; other failures go on to the
    // caller.
    if (f.error().cause != textio::file_cause::ends_too_soon) throw;
    text.clear();
  }
  return true;
}

layer_lookup scan_lines(textio::input_text& layers, std::string_view upper_name,
                        layers_line& found) {
  std::string text;
  // The first read stands apart from the loop to tell a file without lines, where any name is
  // accepted, from one that lacks the name.
  if (!next_line(layers, text)) return layer_lookup::empty_file;
  do {
    layers_line line = cut_layers_line(text);
    if (line.key == upper_name) {
      found = std::move(line);
      return layer_lookup::matched;
    }
  } while (next_line(layers, text));
  return layer_lookup::no_match;
}

void read_lines(textio::input_text& layers, std::vector<layers_line>& lines) {
  std::string text;
  while (next_line(layers, text)) lines.push_back(cut_layers_line(text));
}

std::vector<layers_line> all_lines(textio::input_text& layers) {
  std::vector<layers_line> lines;
  read_lines(layers, lines);
  return lines;
}

}  // namespace

layers_line cut_layers_line(std::string_view text) {
  layers_line line;
  // Trailing blanks are cut so that "CURB    " equals a typed "CURB"; leading blanks stay and keep
  // a key from matching.
  line.key = columns(text, 1, 8);
  while (!line.key.empty() && line.key.back() == ' ') line.key.pop_back();
  line.colour_text = columns(text, 20, 2);
  line.linetype_text = columns(text, 30, 10);
  return line;
}

std::vector<layers_line> read_layers_lines(textio::disk& disk, std::string_view name) {
  textio::input_text layers = textio::open_input(disk, name);
  return all_lines(layers);
}

std::vector<layers_line> readable_layers_lines(textio::disk& disk, std::string_view name) noexcept {
  std::vector<layers_line> lines;
  try {
    textio::input_text layers = textio::open_input(disk, name);
    // The lines go straight into the outer vector, so those read before a failure outlive the
    // exception.
    read_lines(layers, lines);
  } catch (...) {
    // What was read before stays.
  }
  return lines;
}

std::vector<layers_line> layers_lines_of(std::string_view name, std::string bytes) {
  textio::input_text layers = textio::text_in_memory(name, std::move(bytes));
  return all_lines(layers);
}

layer_lookup look_up_layer(textio::disk& disk, std::string_view upper_name, layers_line& found) {
  textio::input_text layers = textio::open_input(disk, layers_file_name);
  return scan_lines(layers, upper_name, found);
}

}  // namespace quorvel::dxfdraw
