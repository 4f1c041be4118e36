#pragma once
// The generate menus (Alt-F5), marking a region of the form, and the calls of
// the generator modules by their module names.

#include "painter_state.hpp"

namespace painter {

// The "Generate COBOL Code:" menu and what follows the choice: the marking of
// GENERATE-REGION where the generator needs it, then the call of the module
// with the painter's own areas.  Returns when the request is done or
// abandoned; it does not redraw the form.
void generate_code(PainterState& state);

// Lets the user move the cursor from CURSOR-ROW, CURSOR-COLUMN until Enter or
// Esc, which is left in PAINTER-KEY.
void mark_point(PainterState& state);

}  // namespace painter
