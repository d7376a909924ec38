#pragma once
// The layers the surveyor keeps in Layers.Dat, one a line, cut at fixed
// columns of the line's text (1-based):
//
//   CURB               03        DASHED
//   1-8 key            20-21     30-39 linetype
//                      colour
//
// A typed name is upper-cased and compared exactly with the keys, so only
// keys written in upper case can be chosen; the first line with the key wins.

#include <string>
#include <string_view>
#include <vector>

#include "textio/disk.hpp"

namespace quorvel::dxfdraw {

inline constexpr std::string_view layers_file_name = "Layers.Dat";

struct layers_line {
  std::string key;            // characters 1 to 8, trailing blanks removed
  std::string colour_text;    // characters 20 and 21 as they stand
  std::string linetype_text;  // characters 30 to 39 as they stand
};

layers_line cut_layers_line(std::string_view text);

enum class layer_lookup {
  matched,     // found holds the first line with the key
  empty_file,  // Layers.Dat holds no line: any name goes, the texts stay
  no_match,
};

// Reads Layers.Dat from its first line. Throws textio::file_failure naming
// Layers.Dat when it cannot be read.
layer_lookup look_up_layer(textio::disk&, std::string_view upper_name, layers_line& found);

// Every line of a layer list (Layers.Dat, or a code table in its form), in
// file order. Throws textio::file_failure naming the file when it cannot be
// read.
std::vector<layers_line> read_layers_lines(textio::disk&, std::string_view name);
// The lines up to the first that cannot be read; none without the file.
std::vector<layers_line> readable_layers_lines(textio::disk&, std::string_view name) noexcept;
// The same from its bytes, read as the file of that name.
std::vector<layers_line> layers_lines_of(std::string_view name, std::string bytes);

}  // namespace quorvel::dxfdraw
