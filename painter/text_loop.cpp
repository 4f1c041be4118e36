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
#include "editing_keys.hpp"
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

// The key table: this mode's rows joined with the shared ones of
// editing_keys.hpp, tested in this order; the first row that matches decides.
// F2 (the data mode) comes before it: a data mode left with Esc goes on as Esc.
constexpr std::array mode_rows = {
    KeyRow{Test::character, 0x1B, "Esc", quit, after::form | after::flags},
    KeyRow{Test::scan, 0x3B, "F1", help<1>, after::nothing},
    KeyRow{Test::scan, 0x68, "Alt-F1", help<2>, after::nothing},
    KeyRow{Test::scan, 0x5E, "Ctrl-F1", help<3>, after::nothing},
    KeyRow{Test::scan, 0x75, "Ctrl-End", toggle_menus, after::flags | after::form},
};
constexpr std::array typing_row = {
    KeyRow{Test::character_in, 0, "printable and 1Ah-1Fh", run<type_character>, after::modified, typed_character},
};
constexpr std::array attribute_rows = {
    KeyRow{Test::scan, 0x44, "F10", run<paint_attribute>, after::modified},
    KeyRow{Test::scan, 0x6D, "Alt-F6", run<clear_form>, after::flags | after::form},
};
constexpr auto key_table = join_rows(mode_rows, cursor_rows, typing_row, line_and_character_rows, attribute_rows,
                                     attribute_and_palette_rows, drawing_and_file_rows<after::form>());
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
