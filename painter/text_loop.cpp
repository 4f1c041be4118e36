// The text-mode loop and its key table.

#include "text_loop.hpp"

#include <array>

#include "attributes.hpp"
#include "clear_form.hpp"
#include "cursor_movement.hpp"
#include "data_mode.hpp"
#include "form_display.hpp"
#include "form_file.hpp"
#include "generate.hpp"
#include "help_viewer.hpp"
#include "key_poll.hpp"
#include "lib/svc.hpp"
#include "line_drawing.hpp"
#include "line_operations.hpp"
#include "start_up.hpp"
#include "status_and_menus.hpp"
#include "typing.hpp"

namespace painter {

namespace {

// What follows a handler.
enum After : unsigned {
    nothing = 0,
    flags = 1,          // PREVIOUS-KEYBOARD-FLAGS := spaces: the next pass redraws status line and menus
    flags_before = 2,   // the same, before the handler
    form = 4,           // SHOW-FORM
    modified = 8,       // MODIFIED-FLAG := "Y"
};

enum class Test { scan, character, characters_from_1a_to_7e };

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

template <Byte topic>
bool help(PainterState& state) {
    show_help(state, topic);
    return false;
}

bool quit(PainterState& state) {
    state.quit_answer = ' ';
    confirm_quit(state);
    return state.quit_answer == 'Y';
}

bool toggle_menus(PainterState& state) {
    state.menus_visible_flag = state.menus_visible_flag == 1 ? 0 : 1;
    state.cursor_row = 0;
    state.cursor_column = 0;
    state.view_top = 0;
    state.row_digits = 1;
    state.column_digits = 1;
    return false;
}

bool save(PainterState& state) {
    save_form(state);
    return false;
}

// The key table, tested in this order; the first row that matches decides.
// F2 (the data mode) comes before it: a data mode left with Esc goes on as Esc.
constexpr std::array key_table = {
    KeyRow{Test::character, 0x1B, "Esc", quit, form | flags},
    KeyRow{Test::scan, 0x3B, "F1", help<1>, nothing},
    KeyRow{Test::scan, 0x68, "Alt-F1", help<2>, nothing},
    KeyRow{Test::scan, 0x5E, "Ctrl-F1", help<3>, nothing},
    KeyRow{Test::scan, 0x75, "Ctrl-End", toggle_menus, flags | form},
    // Backspace changes the form like the other editing keys.
    KeyRow{Test::character, 0x08, "Backspace", run<backspace_key>, modified},
    KeyRow{Test::character, 0x09, "Tab", run<tab_key>, nothing},
    KeyRow{Test::scan, 0x0F, "Shift-Tab", run<backtab_key>, nothing},
    KeyRow{Test::character, 0x0D, "Enter", run<enter_key>, nothing},
    KeyRow{Test::scan, 0x48, "Up", run<cursor_up>, nothing},
    KeyRow{Test::scan, 0x50, "Down", run<cursor_down>, nothing},
    KeyRow{Test::scan, 0x4B, "Left", run<cursor_left>, nothing},
    KeyRow{Test::scan, 0x4D, "Right", run<cursor_right>, nothing},
    KeyRow{Test::characters_from_1a_to_7e, 0, "printable and 1Ah-1Fh", run<type_character>, modified},
    KeyRow{Test::scan, 0x47, "Home", run<home_key>, nothing},
    KeyRow{Test::scan, 0x4F, "End", run<end_key>, nothing},
    KeyRow{Test::scan, 0x53, "Del", run<delete_character>, modified},
    KeyRow{Test::scan, 0x3E, "F4", run<delete_line>, modified},
    KeyRow{Test::scan, 0x3D, "F3", run<insert_line>, modified},
    KeyRow{Test::scan, 0x3F, "F5", run<repeat_line>, modified},
    KeyRow{Test::scan, 0x40, "F6", run<restore_line>, modified},
    KeyRow{Test::scan, 0x41, "F7", run<retype_character>, modified},
    KeyRow{Test::scan, 0x42, "F8", run<restore_character>, modified},
    KeyRow{Test::scan, 0x43, "F9", run<repeat_character>, modified},
    KeyRow{Test::scan, 0x44, "F10", run<paint_attribute>, modified},
    KeyRow{Test::scan, 0x69, "Alt-F2", run<toggle_blinking>, flags},
    KeyRow{Test::scan, 0x6D, "Alt-F6", run<clear_form>, flags | form},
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
    KeyRow{Test::scan, 0x63, "Ctrl-F6", run<draw_lines>, flags_before | modified | form},
    KeyRow{Test::scan, 0x6A, "Alt-F3", run<load_form>, flags_before | form},
    KeyRow{Test::scan, 0x6B, "Alt-F4", save, flags_before | form},
    KeyRow{Test::scan, 0x6C, "Alt-F5", run<generate_code>, flags | form},
};

bool matches(const KeyRow& row, svc::KeyCodePair key) {
    switch (row.test) {
    case Test::scan:
        return key.scan_code == row.code;
    case Test::character:
        return key.character == row.code;
    case Test::characters_from_1a_to_7e:
        return key.character >= 0x1A && key.character <= 0x7E;
    }
    return false;
}


void force_status_and_menu_redraw(PainterState& state) { state.previous_keyboard_flags.fill(' '); }

// Runs the row's handler and what follows it; true when the loop is to end.
bool dispatch(PainterState& state, const KeyRow& row) {
    if (row.after & flags_before) force_status_and_menu_redraw(state);
    if (row.handler(state)) return true;
    if (row.after & modified) state.modified_flag = 'Y';
    if (row.after & flags) force_status_and_menu_redraw(state);
    if (row.after & form) show_form(state);
    return false;
}


}  // namespace

void edit_text_loop(PainterState& state) {
    for (;;) {
        svc::VID_SET_CURSOR_POS(0, state.cursor_row, state.cursor_column);
        poll_for_key(state, show_menu_bar);
        svc::VID_CURSOR_OFF();

        if (state.painter_key.scan_code == 0x3C) {  // F2: the data mode
            edit_data_loop(state);
            if (state.painter_key.character != 0x1B) {
                force_status_and_menu_redraw(state);
                show_form(state);
                continue;
            }
        }
        for (const KeyRow& row : key_table) {
            if (!matches(row, state.painter_key)) continue;
            if (dispatch(state, row)) return;
            break;
        }
    }
}

}  // namespace painter
