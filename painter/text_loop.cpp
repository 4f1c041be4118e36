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
#include "key_dispatch.hpp"
#include "key_poll.hpp"
#include "keys.hpp"
#include "lib/svc.hpp"
#include "line_drawing.hpp"
#include "line_operations.hpp"
#include "start_up.hpp"
#include "status_and_menus.hpp"
#include "typing.hpp"

namespace painter {

namespace {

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

// The typing keys: the printable characters and 1Ah to 1Fh.
bool typed_character(Byte character) { return character >= 0x1A && character <= 0x7E; }

// The key table, tested in this order; the first row that matches decides.
// F2 (the data mode) comes before it: a data mode left with Esc goes on as Esc.
constexpr std::array key_table = {
    KeyRow{Test::character, 0x1B, "Esc", quit, after::form | after::flags},
    KeyRow{Test::scan, 0x3B, "F1", help<1>, after::nothing},
    KeyRow{Test::scan, 0x68, "Alt-F1", help<2>, after::nothing},
    KeyRow{Test::scan, 0x5E, "Ctrl-F1", help<3>, after::nothing},
    KeyRow{Test::scan, 0x75, "Ctrl-End", toggle_menus, after::flags | after::form},
    // Backspace changes the form like the other editing keys.
    KeyRow{Test::character, 0x08, "Backspace", run<backspace_key>, after::modified},
    KeyRow{Test::character, 0x09, "Tab", run<tab_key>, after::nothing},
    KeyRow{Test::scan, 0x0F, "Shift-Tab", run<backtab_key>, after::nothing},
    KeyRow{Test::character, 0x0D, "Enter", run<enter_key>, after::nothing},
    KeyRow{Test::scan, 0x48, "Up", run<cursor_up>, after::nothing},
    KeyRow{Test::scan, 0x50, "Down", run<cursor_down>, after::nothing},
    KeyRow{Test::scan, 0x4B, "Left", run<cursor_left>, after::nothing},
    KeyRow{Test::scan, 0x4D, "Right", run<cursor_right>, after::nothing},
    KeyRow{Test::character_in, 0, "printable and 1Ah-1Fh", run<type_character>, after::modified, typed_character},
    KeyRow{Test::scan, 0x47, "Home", run<home_key>, after::nothing},
    KeyRow{Test::scan, 0x4F, "End", run<end_key>, after::nothing},
    KeyRow{Test::scan, 0x53, "Del", run<delete_character>, after::modified},
    KeyRow{Test::scan, 0x3E, "F4", run<delete_line>, after::modified},
    KeyRow{Test::scan, 0x3D, "F3", run<insert_line>, after::modified},
    KeyRow{Test::scan, 0x3F, "F5", run<repeat_line>, after::modified},
    KeyRow{Test::scan, 0x40, "F6", run<restore_line>, after::modified},
    KeyRow{Test::scan, 0x41, "F7", run<retype_character>, after::modified},
    KeyRow{Test::scan, 0x42, "F8", run<restore_character>, after::modified},
    KeyRow{Test::scan, 0x43, "F9", run<repeat_character>, after::modified},
    KeyRow{Test::scan, 0x44, "F10", run<paint_attribute>, after::modified},
    KeyRow{Test::scan, 0x69, "Alt-F2", run<toggle_blinking>, after::flags},
    KeyRow{Test::scan, 0x6D, "Alt-F6", run<clear_form>, after::flags | after::form},
    KeyRow{Test::scan, 0x71, "Alt-F10", run<next_foreground>, after::flags_before},
    KeyRow{Test::scan, 0x6F, "Alt-F8", run<next_background>, after::flags_before},
    KeyRow{Test::scan, 0x6E, "Alt-F7", run<toggle_blink_bit>, after::flags_before},
    KeyRow{Test::scan, 0x70, "Alt-F9", run<toggle_intensity_bit>, after::flags_before},
    KeyRow{Test::scan, 0x66, "Ctrl-F9", run<read_character>, after::flags_before},
    KeyRow{Test::scan, 0x67, "Ctrl-F10", run<read_attribute>, after::flags_before},
    KeyRow{Test::scan, 0x60, "Ctrl-F3", run<palette_left>, after::flags_before},
    KeyRow{Test::scan, 0x61, "Ctrl-F4", run<palette_right>, after::flags_before},
    // Selecting a character types it: the form changes.
    KeyRow{Test::scan, 0x62, "Ctrl-F5", run<select_character>, after::flags_before | after::modified},
    KeyRow{Test::scan, 0x63, "Ctrl-F6", run<draw_lines>, after::flags_before | after::modified | after::form},
    KeyRow{Test::scan, 0x6A, "Alt-F3", run<load_form>, after::flags_before | after::form},
    KeyRow{Test::scan, 0x6B, "Alt-F4", save, after::flags_before | after::form},
    KeyRow{Test::scan, 0x6C, "Alt-F5", run<generate_code>, after::flags | after::form},
};

}  // namespace

void edit_text_loop(PainterState& state) {
    for (;;) {
        svc::VID_SET_CURSOR_POS(0, state.cursor_row, state.cursor_column);
        poll_for_key(state, show_menu_bar);
        svc::VID_CURSOR_OFF();

        if (state.painter_key.scan_code == keys::scan::f2) {  // the data mode
            edit_data_loop(state);
            if (state.painter_key.character != keys::esc) {
                force_status_and_menu_redraw(state);
                show_form(state);
                continue;
            }
        }
        if (dispatch_key(state, key_table)) return;
    }
}

}  // namespace painter
