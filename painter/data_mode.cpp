// The data mode and its key table.  The typing keys write picture characters
// into SCREEN-PICTURES, shown over the text; the editing keys of text mode
// work on the pictures and keep the field-name entries in step with them; F10
// gives the field at the cursor its data name.

#include "data_mode.hpp"

#include <array>
#include <span>
#include <string_view>

#include "attributes.hpp"
#include "clear_form.hpp"
#include "cursor_movement.hpp"
#include "form_display.hpp"
#include "form_file.hpp"
#include "generate.hpp"
#include "help_viewer.hpp"
#include "lib/conversions.hpp"
#include "lib/keyboard.hpp"
#include "lib/screen.hpp"
#include "lib/sound.hpp"
#include "lib/video.hpp"
#include "key_poll.hpp"
#include "line_drawing.hpp"
#include "line_operations.hpp"
#include "prompt.hpp"
#include "status_and_menus.hpp"
#include "typing.hpp"
#include "window_image.hpp"

namespace painter {

namespace {

constexpr Byte menu_row = 22;
constexpr Byte key_attribute = 0x0E;    // a key's name, the character lists
constexpr Byte entry_attribute = 0x06;  // "=" and the label
constexpr Byte name_window_attribute = 0x0E;

constexpr Byte name_field_column = 12;
constexpr Byte name_length = 30;

constexpr Byte data_help_topic = 16;
constexpr Byte name_help_topic = 15;

constexpr Byte esc_character = 0x1B;
constexpr Byte f1_scan_code = 0x3B;


const WindowImage& data_menu() {
    static const WindowImage image = [] {
        WindowImage w(menu_row, 0, 80, 3, entry_attribute);
        w.key_line(0, "F1=Help  F2=text/data  F3=Insert-line  F4=Delete-Line  F5=Repeat-Line");
        w.key_line(1, "F6=Restore-Line  F7=Retype-Char  F8=Restore-Char  F9=Repeat-Char  F10=Name");
        constexpr std::string_view data_characters = "X:Y:9:8";
        constexpr std::string_view insertion_characters = "Z:B:O:*:+:-:,:.:$:CR:DB:";
        w.text(2, 0, "X:Y:9:8=Data-Character  Z:B:O:*:+:-:,:.:$:CR:DB:=Insertion-Character  Esc", entry_attribute);
        w.paint(2, 0, static_cast<int>(data_characters.size()), key_attribute);
        w.paint(2, 24, static_cast<int>(insertion_characters.size()), key_attribute);
        w.paint(2, 70, 3, key_attribute);  // "Esc"
        return w;
    }();
    return image;
}

const WindowImage& data_name_window() {
    static const WindowImage image = [] {
        WindowImage w(menu_row, 0, 80, 3, name_window_attribute);
        w.text(0, 0, "F1=Help  Esc", name_window_attribute);
        w.text(2, 0, "Data Name: [", name_window_attribute);
        w.text(2, name_field_column + name_length, "]", name_window_attribute);
        return w;
    }();
    return image;
}

// "9" next to "8", or "X" next to "Y": where one field ends and its twin begins.
bool twin_boundary(Byte left, Byte cell) {
    return (cell == '9' && left == '8') || (cell == '8' && left == '9') || (cell == 'X' && left == 'Y') ||
           (cell == 'Y' && left == 'X');
}

Byte upper_cased(Byte character) {
    svc::OTH_UPPER_CASE(1, std::span(&character, 1));
    return character;
}

bool picture_character(Byte character) {
    const Byte check_character = upper_cased(character);
    return check_data_character(check_character) == 0 || check_character == ',';
}

// What follows a handler.
enum After : unsigned {
    nothing = 0,
    flags = 1,          // PREVIOUS-KEYBOARD-FLAGS := spaces: the next poll redraws status line and menus
    flags_before = 2,   // the same, before the handler
    modified = 4,       // MODIFIED-FLAG := "Y"
    menu_and_form = 8,  // the data menu drawn again, then SHOW-FORM
};

enum class Test { scan, character, picture_character };

// Handlers that end the loop return true.
using Handler = bool (*)(PainterState&);

struct KeyRow {
    Test test;
    Byte code;
    const char* key;
    Handler handler;
    unsigned after;
};

template <void (*procedure)(PainterState&)>
bool run(PainterState& state) {
    procedure(state);
    return false;
}

void force_status_and_menu_redraw(PainterState& state) { state.previous_keyboard_flags.fill(' '); }

bool leave(PainterState& state) {
    force_status_and_menu_redraw(state);
    set_text(state.edit_mode_word, "Text");
    show_form(state);
    return true;
}

bool help(PainterState& state) {
    show_help(state, data_help_topic);
    return false;
}

// The picture character goes into SCREEN-PICTURES upper-cased.
bool type_picture(PainterState& state) {
    state.painter_key.character = upper_cased(state.painter_key.character);
    type_character(state);
    return false;
}

bool save(PainterState& state) {
    save_form(state);
    return false;
}

// The key table, tested in this order; the first row that matches decides.
// The form rows are not drawn again after Alt-F6, Ctrl-F6, Alt-F4 and Alt-F5:
// clearing and loading draw the form themselves when they change it.
constexpr std::array key_table = {
    KeyRow{Test::character, 0x1B, "Esc", leave, nothing},
    KeyRow{Test::scan, 0x3C, "F2", leave, nothing},
    // Backspace changes the form like the other editing keys.
    KeyRow{Test::character, 0x08, "Backspace", run<backspace_key>, modified},
    KeyRow{Test::scan, 0x3B, "F1", help, nothing},
    KeyRow{Test::character, 0x09, "Tab", run<tab_key>, nothing},
    KeyRow{Test::scan, 0x0F, "Shift-Tab", run<backtab_key>, nothing},
    KeyRow{Test::character, 0x0D, "Enter", run<enter_key>, nothing},
    KeyRow{Test::scan, 0x48, "Up", run<cursor_up>, nothing},
    KeyRow{Test::scan, 0x50, "Down", run<cursor_down>, nothing},
    KeyRow{Test::scan, 0x4B, "Left", run<cursor_left>, nothing},
    KeyRow{Test::scan, 0x4D, "Right", run<cursor_right>, nothing},
    KeyRow{Test::scan, 0x47, "Home", run<home_key>, nothing},
    KeyRow{Test::scan, 0x4F, "End", run<end_key>, nothing},
    KeyRow{Test::picture_character, 0, "a picture character", type_picture, modified},
    KeyRow{Test::scan, 0x53, "Del", run<delete_character>, modified},
    KeyRow{Test::scan, 0x3E, "F4", run<delete_line>, modified},
    KeyRow{Test::scan, 0x3D, "F3", run<insert_line>, modified},
    KeyRow{Test::scan, 0x3F, "F5", run<repeat_line>, modified},
    KeyRow{Test::scan, 0x40, "F6", run<restore_line>, modified},
    KeyRow{Test::scan, 0x41, "F7", run<retype_character>, modified},
    KeyRow{Test::scan, 0x42, "F8", run<restore_character>, modified},
    KeyRow{Test::scan, 0x43, "F9", run<repeat_character>, modified},
    KeyRow{Test::scan, 0x44, "F10", run<name_data_field>, modified | menu_and_form},
    KeyRow{Test::scan, 0x69, "Alt-F2", run<toggle_blinking>, flags},
    KeyRow{Test::scan, 0x6D, "Alt-F6", run<clear_form>, flags | modified},
    KeyRow{Test::scan, 0x71, "Alt-F10", run<next_foreground>, flags_before},
    KeyRow{Test::scan, 0x6F, "Alt-F8", run<next_background>, flags_before},
    KeyRow{Test::scan, 0x6E, "Alt-F7", run<toggle_blink_bit>, flags_before},
    KeyRow{Test::scan, 0x70, "Alt-F9", run<toggle_intensity_bit>, flags_before},
    KeyRow{Test::scan, 0x66, "Ctrl-F9", run<read_character>, flags_before},
    KeyRow{Test::scan, 0x67, "Ctrl-F10", run<read_attribute>, flags_before},
    KeyRow{Test::scan, 0x60, "Ctrl-F3", run<palette_left>, flags_before},
    KeyRow{Test::scan, 0x61, "Ctrl-F4", run<palette_right>, flags_before},
    // Selecting a character types it: the form changes.
    KeyRow{Test::scan, 0x62, "Ctrl-F5", run<select_character>, flags_before | modified},
    KeyRow{Test::scan, 0x63, "Ctrl-F6", run<draw_lines>, flags_before | modified},
    KeyRow{Test::scan, 0x6A, "Alt-F3", run<load_form>, flags_before},
    KeyRow{Test::scan, 0x6B, "Alt-F4", save, flags_before},
    KeyRow{Test::scan, 0x6C, "Alt-F5", run<generate_code>, flags},
};

bool matches(const KeyRow& row, svc::KeyCodePair key) {
    switch (row.test) {
    case Test::scan:
        return key.scan_code == row.code;
    case Test::character:
        return key.character == row.code;
    case Test::picture_character:
        return picture_character(key.character);
    }
    return false;
}

// Runs the row's handler and what follows it; true when the loop is to end.
bool dispatch(PainterState& state, const KeyRow& row) {
    if (row.after & flags_before) force_status_and_menu_redraw(state);
    if (row.handler(state)) return true;
    if (row.after & modified) state.modified_flag = 'Y';
    if (row.after & flags) force_status_and_menu_redraw(state);
    if (row.after & menu_and_form) {
        data_menu().draw();
        show_form(state);
    }
    return false;
}


}  // namespace

Byte check_data_character(Byte check_character) {
    static constexpr std::string_view valid = "98XYBO.+-CRD$Z* ";
    return valid.find(static_cast<char>(check_character)) == std::string_view::npos ? 1 : 0;
}

void show_data_menu_bar(PainterState& state) {
    if (state.menus_visible_flag == 0) return;
    // Held Ctrl and Alt show the menus of text mode.
    if (state.ctrl_held() || state.alt_held())
        show_menu_bar(state);
    else
        data_menu().draw();
}

void mark_data_field(const PainterState& state) {
    const Layer& pictures = state.form.screen_pictures;
    const int row = state.row_digits;
    Byte screen_column = state.cursor_column;
    for (int p = state.column_digits; p <= form_columns; ++p, ++screen_column) {
        const Byte picture = pictures[cell_offset(row, p)];
        if (picture == ' ') return;
        if (p > 1 && twin_boundary(pictures[cell_offset(row, p - 1)], picture)) return;
        const Byte attribute = static_cast<Byte>(state.form.screen_attributes[cell_offset(row, p)] + 1);
        svc::SCR_DISPLAY_COLOR_STRING(state.cursor_row, screen_column, 1, std::span(&picture, 1),
                                      std::span(&attribute, 1));
    }
}

void name_data_field(PainterState& state) {
    mark_data_field(state);

    FormImage& form = state.form;
    const int count = field_names_in_use(form);
    int name_index = 1;
    for (; name_index <= count; ++name_index) {
        const FieldNameEntry entry = field_name_entry(form, name_index);
        if (entry.row() == state.row_digits && entry.column() == state.column_digits) break;
    }
    if (name_index > max_field_names) {  // no entry for the cell, and the table full
        svc::SND_THUD();
        return;
    }

    data_name_window().draw();
    // A new entry is edited in its free slot, with whatever name that holds.
    const FieldNameEntry entry = field_name_entry(form, name_index);
    for (;;) {
        run_prompt(state, name_field_column, name_length, entry.name());
        svc::OTH_UPPER_CASE(name_length, entry.name());
        const svc::KeyCodePair key = state.prompt_arguments.terminating_key;
        if (key.character == esc_character) return;
        if (key.scan_code == f1_scan_code) {
            show_help(state, name_help_topic);
            continue;
        }
        entry.row() = static_cast<Byte>(state.row_digits);
        entry.column() = static_cast<Byte>(state.column_digits);
        if (name_index > count) field_name_count(form) = static_cast<Byte>(name_index);
        return;
    }
}

void edit_data_loop(PainterState& state) {
    set_text(state.edit_mode_word, "Data");
    force_status_and_menu_redraw(state);
    show_form(state);
    data_menu().draw();
    for (;;) {
        svc::VID_SET_CURSOR_POS(0, state.cursor_row, state.cursor_column);
        poll_for_key(state, show_data_menu_bar);
        svc::VID_CURSOR_OFF();
        for (const KeyRow& row : key_table) {
            if (!matches(row, state.painter_key)) continue;
            if (dispatch(state, row)) return;
            break;
        }
    }
}

}  // namespace painter
