// The cursor keys.  Every move changes the screen position and the form
// position (the status line's digits) together, so that ROW-DIGITS =
// CURSOR-ROW + 1 + VIEW-TOP and COLUMN-DIGITS = CURSOR-COLUMN + 1 hold after
// each of them.  With the menus shown, Up and Down at the edge of the 21-row
// view scroll it over the form unless Scroll Lock is on; then, and at the ends
// of the form, they wrap within the view.

#include "cursor_movement.hpp"

#include <algorithm>

#include "form_display.hpp"
#include "lib/screen.hpp"
#include "status_and_menus.hpp"

namespace painter {

namespace {

constexpr Byte last_screen_column = form_columns - 1;     // 79
constexpr Byte last_view_row = view_rows - 1;              // 20, with the menus shown
constexpr Byte last_screen_row = form_rows - 1;            // 24, with the menus hidden
constexpr int tab_width = 4;

bool menus_visible(const PainterState& state) { return state.menus_visible_flag == 1; }

// The screen rows of the view move one line; the form rows are then drawn
// again in the look of the mode.
void scroll_view_down(const PainterState& state) {
    svc::SCR_SCROLL_WINDOW_DOWN(1, 0x07, 0, 0, last_view_row, last_screen_column);
    show_form(state);
}

void scroll_view_up(const PainterState& state) {
    svc::SCR_SCROLL_WINDOW_UP(1, 0x07, 0, 0, last_view_row, last_screen_column);
    show_form(state);
}

// After a move onto another row: the digits on show, and the row as it was
// when the cursor came onto it, for Backspace.
void arrived_on_row(PainterState& state) {
    refresh_status_line(state);
    take_line_snapshot(state);
}

}  // namespace

void take_line_snapshot(PainterState& state) {
    const Layer& layer = state.layer();
    std::copy_n(layer.begin() + cell_offset(state.row_digits, 1), form_columns, state.line_snapshot.begin());
}

void tab_key(PainterState& state) {
    if (state.cursor_column >= form_columns - tab_width) return;
    state.cursor_column += tab_width;
    state.column_digits += tab_width;
    refresh_status_line(state);
}

void backtab_key(PainterState& state) {
    if (state.cursor_column <= tab_width) return;
    state.cursor_column -= tab_width;
    state.column_digits -= tab_width;
    refresh_status_line(state);
}

void cursor_left(PainterState& state) {
    if (state.cursor_column > 0) {
        --state.cursor_column;
        --state.column_digits;
    } else {
        state.cursor_column = last_screen_column;
        state.column_digits = form_columns;
    }
    refresh_status_line(state);
}

void cursor_right(PainterState& state) {
    if (state.cursor_column < last_screen_column) {
        ++state.cursor_column;
        ++state.column_digits;
    } else {
        state.cursor_column = 0;
        state.column_digits = 1;
    }
    refresh_status_line(state);
}

void cursor_up(PainterState& state) {
    if (menus_visible(state)) {
        if (state.cursor_row > 0) {
            --state.cursor_row;
            --state.row_digits;
        } else if (state.scroll_lock_on() || state.view_top == 0) {
            state.cursor_row = last_view_row;
            state.row_digits += last_view_row;
        } else {
            --state.view_top;
            --state.row_digits;
            scroll_view_down(state);
        }
    } else if (state.cursor_row > 0) {
        --state.cursor_row;
        --state.row_digits;
    } else {
        state.cursor_row = last_screen_row;
        state.row_digits = form_rows;
    }
    arrived_on_row(state);
}

void cursor_down(PainterState& state) {
    if (menus_visible(state)) {
        if (state.cursor_row < last_view_row) {
            ++state.cursor_row;
            ++state.row_digits;
        } else if (state.scroll_lock_on() || state.view_top >= max_view_top) {
            state.cursor_row = 0;
            state.row_digits -= last_view_row;
        } else {
            ++state.view_top;
            ++state.row_digits;
            scroll_view_up(state);
        }
    } else if (state.cursor_row < last_screen_row) {
        ++state.cursor_row;
        ++state.row_digits;
    } else {
        state.cursor_row = 0;
        state.row_digits = 1;
    }
    arrived_on_row(state);
}

void enter_key(PainterState& state) {
    state.cursor_column = 0;
    state.column_digits = 1;
    cursor_down(state);  // shows the digits and takes the new row's snapshot
}

void home_key(PainterState& state) {
    state.cursor_row = 0;
    state.cursor_column = 0;
    state.row_digits = menus_visible(state) ? state.view_top + 1 : 1;
    state.column_digits = 1;
    refresh_status_line(state);
}

// Just after the last character of the row when that lies right of the
// cursor, else one column right, never beyond column 80.  The text layer
// decides in both modes.
void end_key(PainterState& state) {
    const auto row = state.form.screen_text.begin() + cell_offset(state.row_digits, 1);
    int stop = form_columns;
    while (stop > state.column_digits && row[stop - 1] == ' ') --stop;
    const int column = std::min(stop + 1, form_columns);
    state.column_digits = column;
    state.cursor_column = static_cast<Byte>(column - 1);
    refresh_status_line(state);
}

}  // namespace painter
