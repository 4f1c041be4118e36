// Typing, Backspace and Delete: single cells of the cursor row.  In text mode
// they work on the text (and the attributes), in data mode on the pictures,
// where the field-name entries of the row follow the shifted cells.

#include "typing.hpp"

#include <algorithm>

#include "cursor_movement.hpp"
#include "field_names.hpp"
#include "form_display.hpp"
#include "lib/video.hpp"
#include "status_and_menus.hpp"

namespace painter {

namespace {

// An entry at or right of the cursor on its row moves one column right with
// the pictures; one pushed to column 81 is then removed.  An entry that is
// already off the form stays off it.
void shift_field_names_right(PainterState& state) {
    for (int i = 1; i <= field_names_in_use(state.form); ++i) {
        const FieldNameEntry entry = field_name_entry(state.form, i);
        if (entry.row() == state.row_digits && entry.column() >= state.column_digits && entry.column() < 0xFF)
            ++entry.column();
    }
    purge_field_names(state);
}

// The entry of the deleted cell goes, those right of it move one column left.
void shift_field_names_left(PainterState& state) {
    for (int i = 1; i <= field_names_in_use(state.form); ++i) {
        const FieldNameEntry entry = field_name_entry(state.form, i);
        if (entry.row() != state.row_digits) continue;
        if (entry.column() > state.column_digits)
            --entry.column();
        else if (entry.column() == state.column_digits)
            entry.column() = marked_for_removal;
    }
    purge_field_names(state);
}

// One column left, when not already in column 1.
void step_left(PainterState& state) {
    if (state.cursor_column == 0) return;
    --state.cursor_column;
    --state.column_digits;
}

}  // namespace

void type_character(PainterState& state) {
    const Byte character = state.painter_key.character;
    const bool text = state.text_mode();
    const int cell = state.cursor_cell();
    const int row_end = cell_offset(state.row_digits, form_columns) + 1;  // one past column 80

    if (state.insert_on()) {
        if (!text) shift_field_names_right(state);
        // Columns from the cursor to 79 move one right; column 80 is lost.
        Layer& layer = state.layer();
        std::copy_backward(layer.begin() + cell, layer.begin() + row_end - 1, layer.begin() + row_end);
        if (text) {
            Layer& attributes = state.form.screen_attributes;
            std::copy_backward(attributes.begin() + cell, attributes.begin() + row_end - 1,
                               attributes.begin() + row_end);
        }
    }

    if (text) {
        state.form.screen_text[cell] = character;
        state.form.screen_attributes[cell] = state.active_attribute;
    } else {
        state.form.screen_pictures[cell] = character;
    }
    show_form(state);

    state.last_character = character;
    state.last_attribute = state.active_attribute;

    if (state.cursor_column >= form_columns - 1)
        enter_key(state);
    else
        cursor_right(state);
}

void backspace_key(PainterState& state) {
    step_left(state);
    state.retype_stack.push(state.layer()[state.cursor_cell()]);
    svc::VID_SET_CURSOR_POS(0, state.cursor_row, state.cursor_column);
    // The cell gets back what it held when the cursor came onto the row.
    state.painter_key.character = state.line_snapshot[state.column_digits - 1];
    type_character(state);
    step_left(state);
    refresh_status_line(state);
}

void delete_character(PainterState& state) {
    if (!state.text_mode()) shift_field_names_left(state);

    Layer& layer = state.layer();
    Layer& attributes = state.form.screen_attributes;
    const int cell = state.cursor_cell();
    const int last = cell_offset(state.row_digits, form_columns);  // column 80
    state.restore_character_stack.push({layer[cell], attributes[cell]});

    // Columns right of the cursor move one left, in both modes with their attributes.
    std::copy(layer.begin() + cell + 1, layer.begin() + last + 1, layer.begin() + cell);
    std::copy(attributes.begin() + cell + 1, attributes.begin() + last + 1, attributes.begin() + cell);
    layer[last] = ' ';
    attributes[last] = 0x07;

    show_form(state);
}

}  // namespace painter
