#pragma once
// The painter's main loop in text mode: status line and menus in step with
// the shift keys, each key handed to its handler by the key table.

#include "painter_state.hpp"

namespace painter {

// Runs until the quit dialog answers "Y".
void edit_text_loop(PainterState& state);

}  // namespace painter
