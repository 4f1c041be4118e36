#pragma once
// The form as the painter holds it, and the painter's own state: every item
// that more than one part of the painter reads or writes.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <string_view>

#include "lib/areas.hpp"

namespace painter {

using svc::Byte;

inline constexpr int form_rows = 25;
inline constexpr int form_columns = 80;
inline constexpr int layer_bytes = form_rows * form_columns;  // 2000
inline constexpr int view_rows = 21;                          // form rows shown with the menus
inline constexpr int max_view_top = form_rows - view_rows;    // 4
inline constexpr int max_field_names = 62;

using Layer = std::array<Byte, layer_bytes>;
using Row = std::array<Byte, form_columns>;

// The four layers, in the order of the form file.
struct FormImage {
    Layer screen_text;
    Layer screen_attributes;
    Layer screen_pictures;
    Layer screen_field_names;
};
static_assert(sizeof(FormImage) == 4 * layer_bytes);

// Offset of form row r, column c (both from 1) in a cell layer.
constexpr int cell_offset(int row, int column) { return (row - 1) * form_columns + (column - 1); }

// A new form: blank text and pictures, attribute 07h, no field names.
void clear_form_image(FormImage& form);

// One entry of SCREEN-FIELD-NAMES: row, column, then the 30-character data name.
class FieldNameEntry {
public:
    static constexpr int size = 32;
    explicit FieldNameEntry(std::span<Byte, size> bytes) : bytes_(bytes) {}
    Byte& row() const { return bytes_[0]; }
    Byte& column() const { return bytes_[1]; }
    std::span<Byte, 30> name() const { return bytes_.subspan<2, 30>(); }

private:
    std::span<Byte, size> bytes_;
};

// The field-name layer: byte 0 the count, bytes 1-15 unused, then 62 entries.
inline constexpr int field_names_header = 16;
inline Byte& field_name_count(FormImage& form) { return form.screen_field_names[0]; }
// The first of the 32 bytes of entry i, 1 to 62.
inline Byte* field_name_entry_bytes(FormImage& form, int i) {
    assert(1 <= i && i <= max_field_names);
    return form.screen_field_names.data() + field_names_header + (i - 1) * FieldNameEntry::size;
}
// Entry i, 1 to 62.
inline FieldNameEntry field_name_entry(FormImage& form, int i) {
    return FieldNameEntry(std::span<Byte, FieldNameEntry::size>(field_name_entry_bytes(form, i), FieldNameEntry::size));
}
// The entries in use: the count, but never more than the layer holds.
inline int field_names_in_use(const FormImage& form) {
    return std::min<int>(form.screen_field_names[0], max_field_names);
}

// An undo stack of N items: item 1 the oldest, item count the newest.  A
// push onto a full stack drops the oldest item.
template <typename Item, int N>
struct UndoStack {
    Byte count = 0;
    std::array<Item, N> items{};

    bool empty() const { return count == 0; }
    void push(const Item& item) {
        if (count < N) {
            items[count++] = item;
        } else {
            std::move(items.begin() + 1, items.end(), items.begin());
            items[N - 1] = item;
        }
    }
    // The newest item, taken off; the stack must not be empty.
    Item pop() {
        assert(count > 0);
        return items[--count];
    }
    // The newest item; the stack must not be empty.
    const Item& top() const {
        assert(count > 0);
        return items[count - 1];
    }
};

struct CharacterAndAttribute {
    Byte character = ' ';
    Byte attribute = 0x07;
};
struct LineAndAttributes {
    Row characters{};
    Row attributes{};
};
static_assert(sizeof(LineAndAttributes) == 160);

// The field-name entries that Delete-Line took off a row in data mode, each
// with the place it held in SCREEN-FIELD-NAMES, kept beside that row's item
// of the RESTORE-LINE-STACK so that Restore-Line can put them back.
struct RemovedFieldName {
    Byte position = 0;  // entry number, 1-62
    std::array<Byte, FieldNameEntry::size> entry{};
};
struct RowFieldNames {
    Byte count = 0;
    std::array<RemovedFieldName, max_field_names> names{};
};

// The one set of field-input arguments that all the painter's prompts share.
struct PromptArguments {
    Byte field_row = 24;
    Byte field_column = 0;
    Byte field_length = 1;
    Byte cursor_offset = 0;
    Byte edit_attribute = 0x0E;
    Byte show_before_flag = 'Y';
    Byte show_after_flag = 'N';
    Byte after_attribute = 0x0E;
    svc::KeyCodePair terminating_key{};
};

// The status line's cells.  Its characters are made from the live fields of
// the state (screen name, mode word, row and column digits) when it is shown.
struct StatusLine {
    Row characters;
    Row attributes;
};

struct PainterState {
    PainterState();

    FormImage form{};
    std::array<Byte, 8> screen_name{};
    std::array<Byte, 4> edit_mode_word{};  // "Text" or "Data"
    StatusLine status_line{};

    // The cursor's form row and column (the status line's "Row:" and "Col:"):
    // the only source of the cell address.  ROW-DIGITS = CURSOR-ROW + 1 +
    // VIEW-TOP, COLUMN-DIGITS = CURSOR-COLUMN + 1.
    int row_digits = 1;
    int column_digits = 1;
    Byte cursor_row = 0;
    Byte cursor_column = 0;
    Byte view_top = 0;
    Byte menus_visible_flag = 1;

    Byte modified_flag = 'N';
    Byte active_attribute = 0x07;
    Byte active_background = 0;
    Byte active_foreground = 7;
    Byte last_character = ' ';
    Byte last_attribute = 0x07;
    Byte monitor_class = 2;
    Byte quit_answer = ' ';
    svc::KeyCodePair painter_key{' ', ' '};
    svc::KeyboardStatusFlags keyboard_status_flags{};
    svc::KeyboardStatusFlags previous_keyboard_flags{};
    Byte help_topic_number = 0;
    PromptArguments prompt_arguments{};

    Row line_snapshot{};
    UndoStack<Byte, 80> retype_stack{};
    UndoStack<CharacterAndAttribute, 80> restore_character_stack{};
    UndoStack<LineAndAttributes, 25> restore_line_stack{};
    // The names of item i of the RESTORE-LINE-STACK are at [i - 1].
    std::array<RowFieldNames, 25> restore_line_field_names{};

    std::array<Byte, 4> generate_region{};

    // Line drawing: "1" the double set, "2" the single one; kept between uses.
    Byte line_style = '1';

    // Blinking and the character palette.
    Byte blink_enabled = 1;
    Row palette_codes{};
    Row palette_attributes{};
    Byte selected_character = 33;            // 1-80
    std::array<Byte, 9> selection_indicator{};

    bool text_mode() const { return std::string_view(reinterpret_cast<const char*>(edit_mode_word.data()), 4) == "Text"; }
    // The layer the editing keys work on: the text in text mode, the pictures in data mode.
    Layer& layer() { return text_mode() ? form.screen_text : form.screen_pictures; }
    // Offset of the cursor cell.
    int cursor_cell() const { return cell_offset(row_digits, column_digits); }
    bool insert_on() const { return keyboard_status_flags[7] == 'Y'; }
    bool scroll_lock_on() const { return keyboard_status_flags[4] == 'Y'; }
    bool caps_lock_on() const { return keyboard_status_flags[6] == 'Y'; }
    bool num_lock_on() const { return keyboard_status_flags[5] == 'Y'; }
    bool ctrl_held() const { return keyboard_status_flags[2] == 'Y'; }
    bool alt_held() const { return keyboard_status_flags[3] == 'Y'; }
    void set_active_attribute() { active_attribute = static_cast<Byte>(active_background * 16 + active_foreground); }
};

// Copies text into a byte area, padding with blanks.
template <std::size_t N>
void set_text(std::array<Byte, N>& area, std::string_view text) {
    area.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), N), area.begin());
}

}  // namespace painter
