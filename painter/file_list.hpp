#pragma once
// The file selection list of the Load and Save prompts.

#include "painter_state.hpp"

namespace painter {

// Lets the user pick a form file of the current directory; the pick goes into SCREEN-NAME.
void list_files(PainterState& state);

}  // namespace painter
