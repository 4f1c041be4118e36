#pragma once
// The active attribute, blinking, and the character palette.

#include "painter_state.hpp"

namespace painter {

// The palette as the painter starts with it: codes 1 to 80, cell 33 selected.
void fill_character_palette(PainterState& state);

void next_foreground(PainterState& state);
void next_background(PainterState& state);
void toggle_blink_bit(PainterState& state);
void toggle_intensity_bit(PainterState& state);
void read_attribute(PainterState& state);
void paint_attribute(PainterState& state);
void read_character(PainterState& state);
void toggle_blinking(PainterState& state);
void palette_left(PainterState& state);
void palette_right(PainterState& state);
void select_character(PainterState& state);

}  // namespace painter
