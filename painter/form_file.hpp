#pragma once
// Loading and saving form files: the four layers, 8000 bytes, in the
// current directory under the screen name followed by ".SCR".

#include "painter_state.hpp"

namespace painter {

inline constexpr int form_file_bytes = 4 * layer_bytes;

void load_form(PainterState& state);
// Returns false when the form could not be written (and nothing was lost).
bool save_form(PainterState& state);

}  // namespace painter
