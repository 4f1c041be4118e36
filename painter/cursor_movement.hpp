#pragma once
// The cursor keys, over the 25 x 80 form and the 21-row view.

#include "painter_state.hpp"

namespace painter {

void tab_key(PainterState& state);
void backtab_key(PainterState& state);
void enter_key(PainterState& state);
void cursor_up(PainterState& state);
void cursor_down(PainterState& state);
void cursor_left(PainterState& state);
void cursor_right(PainterState& state);
void home_key(PainterState& state);
void end_key(PainterState& state);
// LINE-SNAPSHOT := the cursor row of the layer of the mode.
void take_line_snapshot(PainterState& state);

}  // namespace painter
