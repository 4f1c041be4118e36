#include "pc/bios.hpp"
#include "video.hpp"

namespace svc {

namespace {
// The routine tests bit 4 of the equipment word: set, it takes the cell to be
// 14 lines high (the monochrome adapter's); clear, 8 lines.
bool fourteen_line_cell() { return (pc::bios::equipment_list() & 0x0010) != 0; }
}  // namespace

ReturnCode VID_SET_CURSOR_POS(Byte page, Byte row, Byte col) {
    pc::bios::set_cursor_position(page, row, col);
    return 0;
}

ReturnCode VID_CURSOR_OFF() {
    pc::bios::set_cursor_shape(0x20, 0x0F);
    return 0;
}

ReturnCode VID_CURSOR_ON() {
    if (fourteen_line_cell())
        pc::bios::set_cursor_shape(0x0B, 0x0C);
    else
        pc::bios::set_cursor_shape(0x06, 0x07);
    return 0;
}

ReturnCode VID_CURSOR_ON_BLOCK() {
    if (fourteen_line_cell())
        pc::bios::set_cursor_shape(0x01, 0x0C);
    else
        pc::bios::set_cursor_shape(0x01, 0x07);
    return 0;
}

}  // namespace svc
