// The row operations (Insert, Delete, Repeat and Restore Line) and the keys
// that type a remembered character again (Retype, Restore and Repeat Char).
// In text mode the rows of the text move, in data mode those of the pictures;
// the attributes move as each operation says, and in data mode the
// field-name entries follow the moved rows.  A row deleted in data mode keeps
// its entries beside it on the restore stack, and Restore-Line moves the same
// layers back down that Delete-Line moved up, so that the two undo each other.
// A row deleted in data mode and restored in text mode comes back without its
// entries: text mode leaves the entries alone, and the saved ones are dropped
// with the stack item.
// The cursor moves only through typing.

#include "line_operations.hpp"

#include <algorithm>

#include "cursor_movement.hpp"
#include "field_names.hpp"
#include "form_display.hpp"
#include "lib/sound.hpp"
#include "typing.hpp"

namespace painter {

namespace {

auto row_begin(Layer& layer, int row) { return layer.begin() + cell_offset(row, 1); }

void copy_row(Layer& layer, int from, int to) {
    std::copy_n(row_begin(layer, from), form_columns, row_begin(layer, to));
}

void blank_row(Layer& layer, int row, Byte value) { std::fill_n(row_begin(layer, row), form_columns, value); }

// Row r+1 := row r: the text and its attributes in text mode, the pictures
// alone in data mode.
void move_row_down(PainterState& state, int row) {
    copy_row(state.layer(), row, row + 1);
    if (state.text_mode()) copy_row(state.form.screen_attributes, row, row + 1);
}

// Row r := row r+1: the layer and the attributes in both modes.
void move_row_up(PainterState& state, int row) {
    copy_row(state.layer(), row + 1, row);
    copy_row(state.form.screen_attributes, row + 1, row);
}

// Rows from the cursor row to 24 move one row down; row 25 is lost.
void open_row_at_cursor(PainterState& state) {
    for (int row = form_rows - 1; row >= state.row_digits; --row) move_row_down(state, row);
}

// In data mode the entries of the cursor row and below move down with the
// pictures; those pushed to row 26 are removed.  An entry that is already off
// the form stays off it.
void move_field_names_down(PainterState& state) {
    if (state.text_mode()) return;
    for (int i = 1; i <= field_names_in_use(state.form); ++i) {
        const FieldNameEntry entry = field_name_entry(state.form, i);
        if (entry.row() >= state.row_digits && entry.row() < 0xFF) ++entry.row();
    }
    purge_field_names(state);
}

// Restore-Line's mirror of Delete-Line: rows from the cursor row to 24 move
// one row down with their attributes in both modes; row 25 is lost.
void open_row_for_restore(PainterState& state) {
    for (int row = form_rows - 1; row >= state.row_digits; --row) {
        copy_row(state.layer(), row, row + 1);
        copy_row(state.form.screen_attributes, row, row + 1);
    }
}

// In data mode the entries of the deleted row go, each remembered with its
// place in the table, and those below move up.
RowFieldNames move_field_names_up(PainterState& state) {
    RowFieldNames removed;
    if (state.text_mode()) return removed;
    for (int i = 1; i <= field_names_in_use(state.form); ++i) {
        const FieldNameEntry entry = field_name_entry(state.form, i);
        if (entry.row() == state.row_digits) {
            RemovedFieldName& name = removed.names[removed.count++];
            name.position = static_cast<Byte>(i);
            std::copy_n(field_name_entry_bytes(state.form, i), FieldNameEntry::size, name.entry.begin());
            entry.row() = marked_for_removal;
        } else if (entry.row() > state.row_digits) {
            --entry.row();
        }
    }
    purge_field_names(state);
    return removed;
}

// In data mode the entries Delete-Line took off a row come back on the
// restored row, each at the place it held in the table (or at the end, when
// the table has shrunk since), as far as the table has room.
void put_back_field_names(PainterState& state, const RowFieldNames& names) {
    if (state.text_mode()) return;
    FormImage& form = state.form;
    for (int k = 0; k < names.count; ++k) {
        const int count = field_names_in_use(form);
        if (count == max_field_names) return;
        const int position = std::min<int>(names.names[k].position, count + 1);
        if (position <= count)  // the entries from position on move up one place
            std::copy_backward(field_name_entry_bytes(form, position),
                               field_name_entry_bytes(form, count) + FieldNameEntry::size,
                               field_name_entry_bytes(form, count + 1) + FieldNameEntry::size);
        std::copy(names.names[k].entry.begin(), names.names[k].entry.end(), field_name_entry_bytes(form, position));
        field_name_entry(form, position).row() = static_cast<Byte>(state.row_digits);
        field_name_count(form) = static_cast<Byte>(count + 1);
    }
}

// The restore stack and the entries beside its items move together: a push
// onto a full stack drops the oldest item's entries with it.
void push_deleted_row(PainterState& state, const LineAndAttributes& row, const RowFieldNames& names) {
    auto& stack = state.restore_line_stack;
    auto& beside = state.restore_line_field_names;
    if (stack.count == beside.size()) std::move(beside.begin() + 1, beside.end(), beside.begin());
    stack.push(row);
    beside[stack.count - 1] = names;
}

LineAndAttributes pop_deleted_row(PainterState& state, RowFieldNames& names) {
    auto& slot = state.restore_line_field_names[state.restore_line_stack.count - 1];
    names = slot;
    slot = RowFieldNames();
    return state.restore_line_stack.pop();
}

void redraw_and_snapshot(PainterState& state) {
    show_form(state);
    take_line_snapshot(state);
}

}  // namespace

void insert_line(PainterState& state) {
    move_field_names_down(state);
    open_row_at_cursor(state);
    if (state.text_mode()) {
        blank_row(state.form.screen_text, state.row_digits, ' ');
        blank_row(state.form.screen_attributes, state.row_digits, 0x07);
    } else {
        blank_row(state.form.screen_pictures, state.row_digits, ' ');
    }
    redraw_and_snapshot(state);
}

// As Insert-Line, but the cursor row keeps its cells: its copy now stands
// below it.  On row 25 there is no row for the copy: the row and its names stay.
void repeat_line(PainterState& state) {
    if (state.row_digits < form_rows) move_field_names_down(state);
    open_row_at_cursor(state);
    redraw_and_snapshot(state);
}

void delete_line(PainterState& state) {
    const RowFieldNames names = move_field_names_up(state);

    Layer& layer = state.layer();
    Layer& attributes = state.form.screen_attributes;
    LineAndAttributes deleted;
    std::copy_n(row_begin(layer, state.row_digits), form_columns, deleted.characters.begin());
    std::copy_n(row_begin(attributes, state.row_digits), form_columns, deleted.attributes.begin());
    push_deleted_row(state, deleted, names);

    for (int row = state.row_digits; row < form_rows; ++row) move_row_up(state, row);
    blank_row(layer, form_rows, ' ');
    blank_row(attributes, form_rows, 0x07);
    redraw_and_snapshot(state);
}

// In data mode the entries move down with the rows, and the restored row
// gets back the entries it had; in text mode the entries stay where they are.
void restore_line(PainterState& state) {
    if (state.restore_line_stack.empty()) {
        svc::SND_THUD();
        return;
    }
    move_field_names_down(state);
    open_row_for_restore(state);
    RowFieldNames names;
    const LineAndAttributes restored = pop_deleted_row(state, names);
    std::copy(restored.characters.begin(), restored.characters.end(), row_begin(state.layer(), state.row_digits));
    std::copy(restored.attributes.begin(), restored.attributes.end(),
              row_begin(state.form.screen_attributes, state.row_digits));
    put_back_field_names(state, names);
    redraw_and_snapshot(state);
}

// The character Backspace last replaced, in the active attribute.
void retype_character(PainterState& state) {
    if (state.retype_stack.empty()) {
        svc::SND_THUD();
        return;
    }
    state.painter_key.character = state.retype_stack.top();
    type_character(state);
    state.retype_stack.pop();
}

// The cell Del last removed (or Read-Character last read), in its own attribute.
void restore_character(PainterState& state) {
    if (state.restore_character_stack.empty()) {
        svc::SND_THUD();
        return;
    }
    const Byte active = state.active_attribute;
    const CharacterAndAttribute item = state.restore_character_stack.top();
    state.painter_key.character = item.character;
    state.active_attribute = item.attribute;
    type_character(state);
    state.active_attribute = active;
    state.restore_character_stack.pop();
}

// The character last typed, in the attribute it was typed in.
void repeat_character(PainterState& state) {
    const Byte active = state.active_attribute;
    state.painter_key.character = state.last_character;
    state.active_attribute = state.last_attribute;
    type_character(state);
    state.active_attribute = active;
}

}  // namespace painter
