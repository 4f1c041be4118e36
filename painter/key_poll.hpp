#pragma once
// The poll of the painter's key loops: keeps the status line and the menu bar
// in step with the shift keys while no key comes.

#include "painter_state.hpp"

namespace painter {

// Polls until a key other than Ins arrives and leaves it in PAINTER-KEY.
// Whenever the shift state changes, the status line and the loop's menu bar
// are drawn again; the cursor shape shows the Insert state.
void poll_for_key(PainterState& state, void (*show_menu_bar)(PainterState&));

}  // namespace painter
