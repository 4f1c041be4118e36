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
#include "editing_keys.hpp"
#include "key_dispatch.hpp"
#include "keys.hpp"
#include "lib/conversions.hpp"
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

void draw_data_menu() { data_menu().draw(); }

// The key table: this mode's rows joined with the shared ones of
// editing_keys.hpp, tested in this order; the first row that matches decides.
// The form is not drawn again after Alt-F3 to Alt-F6 and Ctrl-F6: clearing
// and loading draw it themselves when they change it, and the lines drawn
// stay on the screen over the pictures.
constexpr std::array mode_rows = {
    KeyRow{Test::character, 0x1B, "Esc", leave, after::nothing},
    KeyRow{Test::scan, 0x3C, "F2", leave, after::nothing},
    KeyRow{Test::scan, 0x3B, "F1", help, after::nothing},
};
constexpr std::array typing_row = {
    KeyRow{Test::character_in, 0, "a picture character", type_picture, after::modified, picture_character},
};
constexpr std::array naming_and_clearing_rows = {
    KeyRow{Test::scan, 0x44, "F10", run<name_data_field>, after::modified | after::menu | after::form},
    KeyRow{Test::scan, 0x6D, "Alt-F6", run<clear_form>, after::flags | after::modified},
};
constexpr auto key_table = join_rows(mode_rows, cursor_rows, typing_row, line_and_character_rows,
                                     naming_and_clearing_rows, attribute_and_palette_rows,
                                     drawing_and_file_rows<after::nothing>());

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
        if (key.character == keys::esc) return;
        if (key.scan_code == keys::scan::f1) {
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
        if (dispatch_key(state, key_table, draw_data_menu)) return;
    }
}

}  // namespace painter
