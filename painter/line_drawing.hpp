#pragma once
// Drawing box lines with the arrow keys: each arrow key writes into the cell
// under the cursor the piece that joins the direction the pen came from to
// the direction it goes, then moves the cursor one cell.  Lines go into the
// text and attribute layers, in text mode and in data mode alike.

#include "painter_state.hpp"

namespace painter {

// Runs until Esc.  The line style (double or single) is kept in the state
// from one use to the next; the pen is down and no direction is known on
// every entry.
void draw_lines(PainterState& state);

}  // namespace painter
