#pragma once
// What the drafting command keeps from one run to the next, for the whole
// program run: where the next line starts, the texts of the last layer that
// matched a Layers.Dat line, and the last curve's directions.
//
//   Q after drafting 1, 3:  from_text stays "3"; a "*10" at the first prompt
//                           of the next run starts its curve at point 3
//   layer CURB chosen:      colour_text "03", linetype_text "DASHED", until
//                           another line matches (an empty Layers.Dat keeps them)

#include <string>

namespace quorvel::dxfdraw {

struct drafting_values {
  std::string from_text;           // where the next line starts; kept after the command ends
  std::string colour_text;         // of the last matching Layers.Dat line; empty at start
  std::string linetype_text;       // of the last matching Layers.Dat line; empty at start
  int curve_class[2] = {0, 0};     // direction classes of the last curve's two vectors
  double curve_angle[2] = {0, 0};  // their angles in degrees, kept from curve to curve
};

}  // namespace quorvel::dxfdraw
