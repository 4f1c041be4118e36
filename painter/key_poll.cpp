/*
 * Polls without blocking: each pass compares the shift state with the last one shown, redraws on a
 * difference, sets the cursor and tries one key read.
 */
#include "key_poll.hpp"

#include "keys.hpp"
#include "lib/keyboard.hpp"
#include "lib/video.hpp"
#include "status_and_menus.hpp"

namespace painter {

void poll_for_key(PainterState& state, void (*draw_menu_bar)(PainterState&), PollCursor cursor) {
    for (;;) {
        svc::KEY_GET_KEYBOARD_STATUS(state.keyboard_status_flags);
        if (state.keyboard_status_flags != state.previous_keyboard_flags) {
            state.previous_keyboard_flags = state.keyboard_status_flags;
            show_status_line(state);
            draw_menu_bar(state);
        }
        if (cursor == PollCursor::block || state.insert_on())
            svc::VID_CURSOR_ON_BLOCK();
        else
            svc::VID_CURSOR_ON();
        svc::KEY_READ_CHAR_NW_NE_N132(state.painter_key);
        // Both bytes must be zero: F1 arrives with character 0 and scan code 3Bh, and is still a
        // key.
        const bool no_key = state.painter_key.character == 0 && state.painter_key.scan_code == 0;
        // Ins only switches the BIOS Insert state, which the lamp shows.
        if (!no_key && state.painter_key.scan_code != keys::scan::ins) return;
    }
}

}  // namespace painter
