#pragma once
// Puts the painter's cursor on a form cell, with the view scrolled by
// view_top rows, keeping its screen position and digits in step.

#include <gtest/gtest.h>

#include "painter/painter_state.hpp"

namespace painter_tests {

inline void place_cursor(painter::PainterState& state, int row, int column, int view_top = 0) {
    state.view_top = static_cast<painter::Byte>(view_top);
    state.row_digits = row;
    state.column_digits = column;
    state.cursor_row = static_cast<painter::Byte>(row - 1 - view_top);
    state.cursor_column = static_cast<painter::Byte>(column - 1);
}

// The cursor's digits agree with its screen position and the view:
// ROW-DIGITS = CURSOR-ROW + 1 + VIEW-TOP, COLUMN-DIGITS = CURSOR-COLUMN + 1.
inline ::testing::AssertionResult cursor_in_step(const painter::PainterState& state) {
    if (state.row_digits == state.cursor_row + 1 + state.view_top && state.column_digits == state.cursor_column + 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "digits " << state.row_digits << "," << state.column_digits
                                         << " but cursor " << int(state.cursor_row) << "," << int(state.cursor_column)
                                         << " with view top " << int(state.view_top);
}

}  // namespace painter_tests
