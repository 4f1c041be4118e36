#include "key_poll.hpp"

#include "lib/keyboard.hpp"
#include "lib/video.hpp"
#include "status_and_menus.hpp"

namespace painter {

namespace {
constexpr Byte ins_scan_code = 0x52;
}  // namespace

void poll_for_key(PainterState& state, void (*show_menu_bar)(PainterState&)) {
    for (;;) {
        svc::KEY_GET_KEYBOARD_STATUS(state.keyboard_status_flags);
        if (state.keyboard_status_flags != state.previous_keyboard_flags) {
            state.previous_keyboard_flags = state.keyboard_status_flags;
            show_status_line(state);
            show_menu_bar(state);
        }
        if (state.insert_on())
            svc::VID_CURSOR_ON_BLOCK();
        else
            svc::VID_CURSOR_ON();
        svc::KEY_READ_CHAR_NW_NE_N132(state.painter_key);
        const bool no_key = state.painter_key.character == 0 && state.painter_key.scan_code == 0;
        // Ins only switches the BIOS Insert state, which the lamp shows.
        if (!no_key && state.painter_key.scan_code != ins_scan_code) return;
    }
}

}  // namespace painter
