#include "keyboard.hpp"

#include "pc/bios.hpp"

namespace svc {

ReturnCode KEY_READ_CHAR_W_NE_N132(KeyCodePair& key) {
    const pc::Key pressed = pc::bios::wait_for_key();
    key = {pressed.character, pressed.scan_code};
    return 0;
}

ReturnCode KEY_READ_CHAR_NW_NE_N132(KeyCodePair& key) {
    key = {0, 0};
    if (pc::bios::key_waiting()) {
        const pc::Key pressed = pc::bios::wait_for_key();
        key = {pressed.character, pressed.scan_code};
    }
    return 0;
}

ReturnCode KEY_GET_KEYBOARD_STATUS(KeyboardStatusFlags& flags) {
    flags.fill('N');
    const Byte state = pc::bios::shift_flags();
    for (std::size_t bit = 0; bit < flags.size(); ++bit)
        if (state & (1u << bit)) flags[bit] = 'Y';
    return 0;
}

}  // namespace svc
