// The keyboard, cursor and display adapter entries.  A wait for a key needs
// a terminal; without one it changes nothing and hands back no_terminal.

#include "arguments.hpp"
#include "entries.hpp"
#include "lib/keyboard.hpp"
#include "lib/video.hpp"
#include "terminal.hpp"

using cobol::area;
using cobol::check;

int key_read_char_w_ne_n132(Byte* key) {
    if (const auto rc = check({{key, sizeof(svc::KeyCodePair)}})) return rc;
    if (!cobol::has_terminal()) return cobol::no_terminal;
    return svc::KEY_READ_CHAR_W_NE_N132(area<svc::KeyCodePair>(key));
}

int key_read_char_nw_ne_n132(Byte* key) {
    if (const auto rc = check({{key, sizeof(svc::KeyCodePair)}})) return rc;
    cobol::take_terminal();
    return svc::KEY_READ_CHAR_NW_NE_N132(area<svc::KeyCodePair>(key));
}

int key_get_keyboard_status(Byte* flags) {
    if (const auto rc = check({{flags, sizeof(svc::KeyboardStatusFlags)}})) return rc;
    cobol::take_terminal();
    return svc::KEY_GET_KEYBOARD_STATUS(area<svc::KeyboardStatusFlags>(flags));
}

int vid_set_cursor_pos(Byte* page, Byte* row, Byte* col) {
    if (const auto rc = check({{page, 1}, {row, 1}, {col, 1}})) return rc;
    cobol::take_terminal();
    return svc::VID_SET_CURSOR_POS(*page, *row, *col);
}

int vid_cursor_off() {
    cobol::take_terminal();
    return svc::VID_CURSOR_OFF();
}

int vid_cursor_on() {
    cobol::take_terminal();
    return svc::VID_CURSOR_ON();
}

int vid_cursor_on_block() {
    cobol::take_terminal();
    return svc::VID_CURSOR_ON_BLOCK();
}

// The adapter is the PC's; asking about it shows nothing.
int vid_get_monitor_type(Byte* type) {
    if (const auto rc = check({{type, sizeof(svc::MonitorType)}})) return rc;
    return svc::VID_GET_MONITOR_TYPE(area<svc::MonitorType>(type));
}

int vid_disable_blinking(Byte* code) {
    if (const auto rc = check({{code, 1}})) return rc;
    cobol::take_terminal();
    return svc::VID_DISABLE_BLINKING(*code);
}

int vid_enable_blinking(Byte* code) {
    if (const auto rc = check({{code, 1}})) return rc;
    cobol::take_terminal();
    return svc::VID_ENABLE_BLINKING(*code);
}
