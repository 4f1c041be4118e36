#include "keyboard.hpp"

namespace pc {

void Keyboard::reset() {
    queue_.clear();
    shift_state_ = 0;
}

void Keyboard::press(Key key) {
    // Ins (character 00h or E0h, scan 52h) flips the Insert state; the digit 0
    // of the keypad with Num Lock on carries the same scan code and does not.
    if (key.scan_code == ins_scan_code && (key.character == 0x00 || key.character == 0xE0))
        shift_state_ ^= shift::insert;
    queue_.push_back(key);
}

Key Keyboard::take() {
    const Key key = queue_.front();
    queue_.pop_front();
    return key;
}

}  // namespace pc
