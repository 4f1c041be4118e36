/*
 * Draws the status line and the menu rows under it from the painter state. The three menu images
 * are built on first use and kept, and show_menu_bar picks one by the shift key held. The Ctrl
 * image is only two rows high, because show_character_palette fills the third row and the
 * indicator cells inside the image. For the status line, colours and live fields are written into
 * the state's own copy of the line, which is then sent to the screen whole.
 */
#include "status_and_menus.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "lib/screen.hpp"
#include "window_image.hpp"

namespace painter {

namespace {

constexpr Byte status_row = 21;
constexpr Byte menu_row = 22;
constexpr Byte palette_row = 24;
// The F5 entry's text ends with "(" at column 67; the nine indicator cells take 68 to 76 and ")"
// stands at 77.
constexpr Byte indicator_column = 68;

constexpr Byte key_attribute = 0x0E;    // a key's name
constexpr Byte entry_attribute = 0x06;  // "=" and the description, with the two blanks behind
constexpr Byte plain_attribute = 0x07;

constexpr Byte lamp_on = 0x0F;
constexpr Byte lamp_off = 0x0E;

// Writes a row of "Fn=Description" entries: the whole text in the entry
// colour, then each key name (an "F" and digits at the start of a word,
// before "=") in the key colour.
void entries(WindowImage& image, int r, std::string_view text) {
    image.text(r, 0, text, entry_attribute);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != 'F' || (i > 0 && text[i - 1] != ' ')) continue;
        // In "F6=Clear-Form" the first F gives end = i + 2, so two cells are painted; the F of
        // "Form" follows a hyphen and is skipped by the test above.
        std::size_t end = i + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end > i + 1 && end < text.size() && text[end] == '=')
            image.paint(r, static_cast<int>(i), static_cast<int>(end - i), key_attribute);
    }
}

const WindowImage& text_menu() {
    static const WindowImage image = [] {
        WindowImage w(menu_row, 0, 80, 3, plain_attribute);
        entries(w, 0, "F1=Help  F2=text/data  F3=Insert-line  F4=Delete-Line  F5=Repeat-Line");
        entries(w, 1, "F6=Restore-Line  F7=Retype-Char  F8=Restore-Char  F9=Repeat-Char  F10=Paint-Atr");
        // The text ends in column 78, which leaves one cell to recolour.
        w.paint(1, 79, 1, key_attribute);
        w.text(2, 0, "Alt  Ctrl  Esc  Home  End", key_attribute);
        w.paint(2, 0, 80, key_attribute);
        return w;
    }();
    return image;
}

const WindowImage& alt_menu() {
    static const WindowImage image = [] {
        WindowImage w(menu_row, 0, 80, 3, plain_attribute);
        entries(w, 0, "F1=Help  F2=Blink-enable/disable  F3=Load-Screen  F4=Save-Screen");
        // "F4" sits at 50 and 51; from 52 on, its description and the rest of the row share the
        // entry colour.
        w.paint(0, 52, 28, entry_attribute);
        entries(w, 1, "F5=Generate-COBOL F6=Clear-Form  F7=Blink  F8=Background  F9=Intensity");
        w.paint(1, 17, 1, key_attribute);  // the single blank before "F6" goes with it
        w.paint(1, 70, 2, entry_attribute);
        w.paint(1, 72, 8, key_attribute);
        w.text(2, 0, "F10=Foreground  Ctrl  Esc   Home  End", key_attribute);
        w.paint(2, 0, 80, key_attribute);
        // Has to follow the whole-row paint, which would otherwise recolour these cells.
        w.paint(2, 3, 11, entry_attribute);  // "=Foreground"
        return w;
    }();
    return image;
}

// Two rows: the palette takes row 24 and the selection indicator the nine
// cells before ")".
const WindowImage& ctrl_menu() {
    static const WindowImage image = [] {
        WindowImage w(menu_row, 0, 80, 2, plain_attribute);
        entries(w, 0, "F1=Help  F3=Character-Left  F4=Character-Right  F5=Select Character(");
        w.repeat(0, indicator_column, 9, ' ', entry_attribute);
        w.text(0, 77, ")", entry_attribute);
        entries(w, 1, "F6=Draw-Lines  F9=Read-Character  F10=Read-Attribute  Alt  Esc  Home  End");
        w.paint(1, 54, 20, key_attribute);
        w.paint(1, 74, 5, entry_attribute);
        return w;
    }();
    return image;
}

// column is the 1-based place of the tens digit. A value of 80 gives '8' and '0'; hundreds are
// dropped.
void put_digits(Row& characters, int column, int value) {
    characters[column - 1] = static_cast<Byte>('0' + value / 10 % 10);
    characters[column] = static_cast<Byte>('0' + value % 10);
}

// The status line's live fields, copied into the line before it is shown.
void copy_live_fields(PainterState& state) {
    auto& characters = state.status_line.characters;
    std::copy(state.screen_name.begin(), state.screen_name.end(), characters.begin() + 7);      // 8-15
    std::copy(state.edit_mode_word.begin(), state.edit_mode_word.end(), characters.begin() + 19);  // 20-23
    put_digits(characters, 47, state.row_digits);
    put_digits(characters, 55, state.column_digits);
}

// Columns count from 1 and both ends are included, hence the c - 1.
void set_cells(Row& attributes, int first_column, int last_column, Byte attribute) {
    for (int c = first_column; c <= last_column; ++c) attributes[c - 1] = attribute;
}

void lamp(Row& attributes, int first_column, int last_column, bool on) {
    set_cells(attributes, first_column, last_column, on ? lamp_on : lamp_off);
}

void display_status_line(const PainterState& state) {
    svc::SCR_DISPLAY_COLOR_STRING(status_row, 0, form_columns, state.status_line.characters,
                                  state.status_line.attributes);
}

}  // namespace

void show_status_line(PainterState& state) {
    if (state.menus_visible_flag == 0) return;
    auto& attributes = state.status_line.attributes;
    // The sample is shown in active_attribute, the one type_character stores with a character
    // typed in text mode.
    set_cells(attributes, 30, 38, state.active_attribute);
    lamp(attributes, 60, 62, state.insert_on());
    lamp(attributes, 64, 67, state.caps_lock_on());
    lamp(attributes, 69, 71, state.num_lock_on());
    lamp(attributes, 73, 78, state.scroll_lock_on());
    copy_live_fields(state);
    display_status_line(state);
}

// Colours stay as show_status_line last left them in the state, so a changed lamp or attribute
// needs that method instead.
void refresh_status_line(PainterState& state) {
    if (state.menus_visible_flag == 0) return;
    copy_live_fields(state);
    display_status_line(state);
}

void show_menu_bar(PainterState& state) {
    if (state.menus_visible_flag == 0) return;
    // Tested before Alt, so Ctrl wins when both are held.
    if (state.ctrl_held()) {
        ctrl_menu().draw();
        // Has to follow the image, which blanks the nine indicator cells. The other two menus are
        // three rows high and so cover the palette on row 24.
        show_character_palette(state);
    } else if (state.alt_held()) {
        alt_menu().draw();
    } else {
        text_menu().draw();
    }
}

void show_character_palette(const PainterState& state) {
    if (state.menus_visible_flag == 0) return;
    svc::SCR_DISPLAY_COLOR_STRING(palette_row, 0, form_columns, state.palette_codes, state.palette_attributes);
    std::array<Byte, 9> indicator_attributes{};
    indicator_attributes.fill(entry_attribute);
    // The length comes from the indicator while the attributes are nine long, so the indicator
    // must not exceed nine cells.
    svc::SCR_DISPLAY_COLOR_STRING(menu_row, indicator_column, static_cast<Byte>(state.selection_indicator.size()),
                                  state.selection_indicator, indicator_attributes);
}

}  // namespace painter
