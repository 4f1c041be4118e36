#pragma once
// Clearing the text, the attributes, the data fields, or all three.

#include "painter_state.hpp"

namespace painter {

void clear_form(PainterState& state);

}  // namespace painter
