#pragma once
// The poll of the painter's key loops: keeps the status line and the menu bar
// in step with the shift keys while no key comes.

#include "painter_state.hpp"

namespace painter {

// The cursor while the poll waits.
enum class PollCursor {
    insert_state,  // a block while Insert is on, else the underline
    block,         // always a block
};

// Polls until a key other than Ins arrives and leaves it in PAINTER-KEY.
// Whenever the shift state changes, the status line and the loop's menu bar
// are drawn again.
void poll_for_key(PainterState& state, void (*draw_menu_bar)(PainterState&),
                  PollCursor cursor = PollCursor::insert_state);

}  // namespace painter
