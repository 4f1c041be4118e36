#pragma once
// The status line on screen row 21 and the menu bars below it, which follow
// the shift keys the user holds.  Each draws nothing while the menus are hidden.

#include "painter_state.hpp"

namespace painter {

// Sets the "Attribute" sample and the lamps from the state, then shows the line.
void show_status_line(PainterState& state);
// Shows the line as it stands (after a cursor move: the new digits).
void refresh_status_line(PainterState& state);
// The Ctrl menu with the palette while Ctrl is held, else the Alt menu while
// Alt is held, else the text menu.
void show_menu_bar(PainterState& state);
void show_character_palette(const PainterState& state);

}  // namespace painter
