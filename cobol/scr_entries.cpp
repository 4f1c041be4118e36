// The screen output entries.

#include "arguments.hpp"
#include "entries.hpp"
#include "lib/screen.hpp"
#include "terminal.hpp"

using cobol::area;
using cobol::check;
using cobol::check_size;

int scr_save_screen(Byte* area_bytes) {
    if (const auto rc = check({{area_bytes, svc::screen_bytes}})) return rc;
    cobol::take_terminal();
    return svc::SCR_SAVE_SCREEN(area<svc::ScreenSaveArea>(area_bytes));
}

int scr_restore_screen(Byte* area_bytes) {
    if (const auto rc = check({{area_bytes, svc::screen_bytes}})) return rc;
    cobol::take_terminal();
    return svc::SCR_RESTORE_SCREEN(area<svc::ScreenSaveArea>(area_bytes));
}

int scr_clear_screen() {
    cobol::take_terminal();
    return svc::SCR_CLEAR_SCREEN();
}

int scr_dissolve_screen() {
    cobol::take_terminal();
    return svc::SCR_DISSOLVE_SCREEN();
}

int scr_highlight_screen() {
    cobol::take_terminal();
    return svc::SCR_HIGHLIGHT_SCREEN();
}

int scr_scroll_window_up(Byte* lines, Byte* attribute, Byte* top, Byte* left, Byte* bottom, Byte* right) {
    if (const auto rc = check({{lines, 1}, {attribute, 1}, {top, 1}, {left, 1}, {bottom, 1}, {right, 1}})) return rc;
    cobol::take_terminal();
    return svc::SCR_SCROLL_WINDOW_UP(*lines, *attribute, *top, *left, *bottom, *right);
}

int scr_scroll_window_down(Byte* lines, Byte* attribute, Byte* top, Byte* left, Byte* bottom, Byte* right) {
    if (const auto rc = check({{lines, 1}, {attribute, 1}, {top, 1}, {left, 1}, {bottom, 1}, {right, 1}})) return rc;
    cobol::take_terminal();
    return svc::SCR_SCROLL_WINDOW_DOWN(*lines, *attribute, *top, *left, *bottom, *right);
}

int scr_shadow_window(Byte* top, Byte* left, Byte* width, Byte* height) {
    if (const auto rc = check({{top, 1}, {left, 1}, {width, 1}, {height, 1}})) return rc;
    cobol::take_terminal();
    return svc::SCR_SHADOW_WINDOW(*top, *left, *width, *height);
}

int scr_display_char_a_nc(Byte* character, Byte* attribute, Byte* page, Byte* count) {
    if (const auto rc = check({{character, 1}, {attribute, 1}, {page, 1}, {count, 1}})) return rc;
    cobol::take_terminal();
    return svc::SCR_DISPLAY_CHAR_A_NC(*character, *attribute, *page, *count);
}

int scr_display_color_string(Byte* row, Byte* col, Byte* length, Byte* chars, Byte* attrs) {
    if (const auto rc = check({{row, 1}, {col, 1}, {length, 1}, {chars, 0}, {attrs, 0}})) return rc;
    const std::size_t cells = *length;
    if (const auto rc = check_size(4, chars, cells)) return rc;
    if (const auto rc = check_size(5, attrs, cells)) return rc;
    cobol::take_terminal();
    return svc::SCR_DISPLAY_COLOR_STRING(*row, *col, *length, {chars, cells}, {attrs, cells});
}

int scr_display_window(Byte* row, Byte* col, Byte* width, Byte* height, Byte* cells) {
    if (const auto rc = check({{row, 1}, {col, 1}, {width, 1}, {height, 1}, {cells, 0}})) return rc;
    const std::size_t bytes = std::size_t{*width} * *height * 2;
    if (const auto rc = check_size(5, cells, bytes)) return rc;
    cobol::take_terminal();
    return svc::SCR_DISPLAY_WINDOW(*row, *col, *width, *height, {cells, bytes});
}

int scr_display_sil_file(Byte* file, Byte* screen) {
    if (const auto rc = check({{file, sizeof(svc::FileName)}, {screen, 1}})) return rc;
    cobol::take_terminal();
    return svc::SCR_DISPLAY_SIL_FILE(area<svc::FileName>(file), *screen);
}
