#pragma once
// The help viewer, called with a help topic number.

#include "painter_state.hpp"

namespace painter {

// Shows the pages of the topic over the screen and puts the screen back.
void show_help(PainterState& state, Byte topic);

}  // namespace painter
