#pragma once
// The row operations and the undo stacks (F3 to F9).

#include "painter_state.hpp"

namespace painter {

void insert_line(PainterState& state);
void delete_line(PainterState& state);
void repeat_line(PainterState& state);
void restore_line(PainterState& state);
void retype_character(PainterState& state);
void restore_character(PainterState& state);
void repeat_character(PainterState& state);

}  // namespace painter
