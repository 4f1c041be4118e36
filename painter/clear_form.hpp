#pragma once
// Clearing the form: the text, the attributes (to the active attribute), the
// data fields (pictures and field names), or all three, chosen by one key.

#include "painter_state.hpp"

namespace painter {

// Marks the form changed when it clears anything; Esc leaves everything,
// MODIFIED-FLAG and the screen included.
void clear_form(PainterState& state);

}  // namespace painter
