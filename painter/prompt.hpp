#pragma once
// The painter's one-line prompts: the field input on row 24 with the shared
// PROMPT-ARGUMENTS, CURSOR-OFFSET set to 0 before each.

#include <span>

#include "painter_state.hpp"

namespace painter {

// Edits text at row 24, the given column and length; the ending key is left
// in state.prompt_arguments.terminating_key.
void run_prompt(PainterState& state, Byte column, Byte length, std::span<Byte> text);

}  // namespace painter
