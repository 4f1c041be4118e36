#pragma once
// The PC keyboard as BIOS INT 16h function 00h reports it on a US keyboard:
// the KEY-CODE-PAIR each key gives, alone and with Shift, Ctrl or Alt.
//
// Function 00h knows only the combinations of the 84-key keyboard; the others
// (Ctrl-Up, Alt-Enter, Alt-; ...) it never returns.  A terminal reports them
// anyway, so rather than losing the key we drop the modifier the BIOS has no
// code for, in the order the BIOS itself looks at them (Alt, then Ctrl, then
// Shift), and give what the key gives without it: Ctrl-Up is Up, Ctrl-Alt-F1
// is Alt-F1, Alt-Enter is Enter.

#include <cstdint>
#include <optional>

#include "pc/keyboard.hpp"

namespace pc::terminal {

// The keys that do not type a character of their own keycap.  The keypad
// keys are listed apart because their scan codes differ from the main
// keyboard's; keypad_0 ... keypad_point are the keys with Num Lock on (with it
// off they are the cursor keys home ... del).
enum class PcKey : std::uint8_t {
    esc, enter, backspace, tab,
    up, down, left, right, home, end, page_up, page_down, insert, del,
    print_screen,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10,
    keypad_0, keypad_1, keypad_2, keypad_3, keypad_4,
    keypad_5, keypad_6, keypad_7, keypad_8, keypad_9,
    keypad_point, keypad_star, keypad_minus, keypad_plus, keypad_slash, keypad_enter,
};

// F1 to F10 by number.
constexpr PcKey function_key(int number) {
    return static_cast<PcKey>(static_cast<int>(PcKey::f1) + number - 1);
}
constexpr PcKey keypad_digit(int digit) {
    return static_cast<PcKey>(static_cast<int>(PcKey::keypad_0) + digit);
}

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    bool any() const { return shift || ctrl || alt; }
    Modifiers operator|(Modifiers other) const {
        return {shift || other.shift, ctrl || other.ctrl, alt || other.alt};
    }
    bool operator==(const Modifiers&) const = default;
};

// The pair of a key with the modifiers held; nothing for a key that gives no
// pair in any combination left after dropping (PrintScreen without Ctrl,
// which prints the screen on a PC).
std::optional<Key> bios_pair(PcKey key, Modifiers held);

// The pair of a typed CP437 character.  An ASCII character comes with the
// scan code of its key on the US layout, and Ctrl or Alt give that key's Ctrl
// or Alt code (Ctrl-A 01h 1Eh, Alt-1 00h 78h); its case is the terminal's, so
// Shift and Caps Lock are already in it.  Other characters come with scan
// code 00h, as the BIOS delivers a character entered with Alt and the keypad.
Key bios_character_pair(unsigned char character, Modifiers held);

// The scan code of the US key an ASCII character is on; 0 for none.
std::uint8_t us_scan_code(unsigned char ascii);

// The character a printable ASCII key gives with Shift on the US layout ('a'
// 'A', '1' '!'); a character without a shifted form is returned as it is.
char32_t us_shifted(char32_t character);

}  // namespace pc::terminal
