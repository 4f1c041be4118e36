#pragma once
// Drawing box lines with the arrow keys.

#include "painter_state.hpp"

namespace painter {

void draw_lines(PainterState& state);

}  // namespace painter
