// The screen routines that go through the video BIOS.

#include "pc/bios.hpp"
#include "screen.hpp"

namespace svc {

namespace {
constexpr Byte normal_attribute = 0x07;
// The corner passed to the BIOS for a clear; the BIOS cuts it to the screen.
constexpr Byte clear_bottom_row = 0x2B;
constexpr Byte clear_right_column = 0x50;
}  // namespace

ReturnCode SCR_CLEAR_SCREEN() {
    pc::bios::scroll_up(0, normal_attribute, 0, 0, clear_bottom_row, clear_right_column);
    return 0;
}

ReturnCode SCR_SCROLL_WINDOW_UP(Byte lines, Byte attribute, Byte top, Byte left, Byte bottom, Byte right) {
    pc::bios::scroll_up(lines, attribute, top, left, bottom, right);
    return 0;
}

ReturnCode SCR_SCROLL_WINDOW_DOWN(Byte lines, Byte attribute, Byte top, Byte left, Byte bottom, Byte right) {
    pc::bios::scroll_down(lines, attribute, top, left, bottom, right);
    return 0;
}

ReturnCode SCR_DISPLAY_CHAR_A_NC(Byte character, Byte attribute, Byte page, Byte count) {
    pc::bios::write_character_and_attribute(character, attribute, page, count);
    return 0;
}

}  // namespace svc
