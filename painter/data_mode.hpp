#pragma once
// The data mode: picture characters painted into SCREEN-PICTURES over the
// text, and the data names of the fields in SCREEN-FIELD-NAMES.

#include "painter_state.hpp"

namespace painter {

// Runs until Esc or F2; the key that ended it stays in PAINTER-KEY, and the
// mode is "Text" again.
void edit_data_loop(PainterState& state);

// The Ctrl menu with the palette while Ctrl is held, else the Alt menu while
// Alt is held, else the data menu; nothing while the menus are hidden.
void show_data_menu_bar(PainterState& state);

// DATA-CHARACTER-INVALID for CHECK-CHARACTER (already upper-cased): 0 when it
// is one of the picture characters 9 8 X Y B O . + - C R D $ Z * or the space,
// else 1.  The comma is not among them: the data loop admits it on its own.
Byte check_data_character(Byte check_character);

// F10: asks for the data name of the field at the cursor and keeps it in the
// entry for that cell, a new one when no entry names the cell.  With 62
// entries and none for the cell, thuds and asks nothing.
void name_data_field(PainterState& state);

// Shows, on the screen only, the run of picture cells from the cursor to the
// right in its attribute + 1, so that the user sees the field being named.
void mark_data_field(const PainterState& state);

}  // namespace painter
