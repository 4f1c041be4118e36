#pragma once
// The data mode: picture characters over the text, and field names.

#include "painter_state.hpp"

namespace painter {

// Runs until Esc or F2; the key that ended it stays in PAINTER-KEY.
void edit_data_loop(PainterState& state);

}  // namespace painter
