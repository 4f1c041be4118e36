#pragma once
// Drawing the form rows the view shows, in the look of the editing mode.

#include "painter_state.hpp"

namespace painter {

void show_form(const PainterState& state);

}  // namespace painter
