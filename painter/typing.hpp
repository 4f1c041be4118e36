#pragma once
// Typing, Backspace and Delete on the cursor row.

#include "painter_state.hpp"

namespace painter {

// Stores the character byte of PAINTER-KEY at the cursor and advances.
void type_character(PainterState& state);
void backspace_key(PainterState& state);
void delete_character(PainterState& state);

}  // namespace painter
