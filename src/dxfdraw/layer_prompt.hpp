#pragma once
// The drafting's prompt for a layer of Layers.Dat (layer_table.hpp).

#include <string>

#include "dialog/program_state.hpp"
#include "dxfdraw/drafting_values.hpp"

namespace quorvel::dxfdraw {

// The layer prompt on row 19, asked until a name is accepted (" Invalid
// Layer! " on row 15 for a name without a line); then row 15 shows the
// current layer. A match replaces the colour and linetype texts kept in
// values.
void select_layer(dialog::program_state&, drafting_values& values, std::string& layer_name);

}  // namespace quorvel::dxfdraw
