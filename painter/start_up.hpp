#pragma once
// The painter's main control: start-up, the quit dialog, close-down.

#include "painter_state.hpp"

namespace painter {

void start_up(PainterState& state);
// Leaves QUIT-ANSWER "Y" when the program is to end.
void confirm_quit(PainterState& state);
void close_down(PainterState& state);

}  // namespace painter
