#pragma once
// Puts the painter's cursor on a form cell, with the view scrolled by
// view_top rows, keeping its screen position and digits in step.

#include "painter/painter_state.hpp"

namespace painter_tests {

inline void place_cursor(painter::PainterState& state, int row, int column, int view_top = 0) {
    state.view_top = static_cast<painter::Byte>(view_top);
    state.row_digits = row;
    state.column_digits = column;
    state.cursor_row = static_cast<painter::Byte>(row - 1 - view_top);
    state.cursor_column = static_cast<painter::Byte>(column - 1);
}

}  // namespace painter_tests
