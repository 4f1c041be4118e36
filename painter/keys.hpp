#pragma once
// The keys the painter tells apart, as the BIOS keyboard reports them: the
// character of the keys that have one, the scan code of the others; and the
// read that waits for the next key.

#include "lib/areas.hpp"
#include "lib/keyboard.hpp"

namespace painter::keys {

using svc::Byte;

// Characters.
inline constexpr Byte backspace = 0x08;
inline constexpr Byte tab = 0x09;
inline constexpr Byte ctrl_enter = 0x0A;
inline constexpr Byte enter = 0x0D;
inline constexpr Byte esc = 0x1B;

// Scan codes.
namespace scan {
inline constexpr Byte shift_tab = 0x0F;
inline constexpr Byte enter = 0x1C;
inline constexpr Byte f1 = 0x3B;
inline constexpr Byte f2 = 0x3C;
inline constexpr Byte f3 = 0x3D;
inline constexpr Byte f4 = 0x3E;
inline constexpr Byte f5 = 0x3F;
inline constexpr Byte f6 = 0x40;
inline constexpr Byte f7 = 0x41;
inline constexpr Byte f8 = 0x42;
inline constexpr Byte f9 = 0x43;
inline constexpr Byte f10 = 0x44;
inline constexpr Byte home = 0x47;
inline constexpr Byte up = 0x48;
inline constexpr Byte left = 0x4B;
inline constexpr Byte keypad_plus = 0x4E;
inline constexpr Byte right = 0x4D;
inline constexpr Byte end = 0x4F;
inline constexpr Byte down = 0x50;
inline constexpr Byte ins = 0x52;
inline constexpr Byte del = 0x53;
inline constexpr Byte ctrl_f1 = 0x5E;
inline constexpr Byte ctrl_f3 = 0x60;
inline constexpr Byte ctrl_f4 = 0x61;
inline constexpr Byte ctrl_f5 = 0x62;
inline constexpr Byte ctrl_f6 = 0x63;
inline constexpr Byte ctrl_f9 = 0x66;
inline constexpr Byte ctrl_f10 = 0x67;
inline constexpr Byte alt_f1 = 0x68;
inline constexpr Byte alt_f2 = 0x69;
inline constexpr Byte alt_f3 = 0x6A;
inline constexpr Byte alt_f4 = 0x6B;
inline constexpr Byte alt_f5 = 0x6C;
inline constexpr Byte alt_f6 = 0x6D;
inline constexpr Byte alt_f7 = 0x6E;
inline constexpr Byte alt_f8 = 0x6F;
inline constexpr Byte alt_f9 = 0x70;
inline constexpr Byte alt_f10 = 0x71;
inline constexpr Byte ctrl_end = 0x75;
}  // namespace scan

// Waits for the next key.
inline svc::KeyCodePair read_key() {
    svc::KeyCodePair key{};
    svc::KEY_READ_CHAR_W_NE_N132(key);
    return key;
}

}  // namespace painter::keys
