#pragma once
// The areas that the service routines read and fill, in their byte layouts.

#include <array>
#include <cstdint>

#include "bytes.hpp"

namespace svc {

inline constexpr int screen_bytes = 4000;

// A copy of the whole text screen: 25 rows of 80 cells, character then attribute.
using ScreenSaveArea = std::array<Byte, screen_bytes>;

// A key as the keyboard BIOS reports it; two zero bytes mean no key.
struct KeyCodePair {
    Byte character = 0;
    Byte scan_code = 0;
    bool operator==(const KeyCodePair&) const = default;
};
static_assert(sizeof(KeyCodePair) == 2);

// The shift state as eight "Y"/"N" bytes: right Shift, left Shift, Ctrl, Alt,
// Scroll Lock, Num Lock, Caps Lock, Insert.
using KeyboardStatusFlags = std::array<Byte, 8>;

// "VGA ", "EGA ", "CGA " or "MONO".
using MonitorType = std::array<Byte, 4>;

// A byte followed by its two upper-case hexadecimal digits.
using HexCharacterField = std::array<Byte, 3>;

// A DOS path of 70 characters, padded with spaces or ended by a NUL.
using FileName = std::array<Byte, 70>;

// One directory entry as the file search returns it.
struct FindFileRecord {
    std::array<Byte, 13> name;  // NUL-terminated, spaces after the NUL
    DWord size;
    Word year;
    Byte month;
    Byte day;
    Byte hour;
    Byte minute;
    Byte second;
    Byte read_only;     // "Y" or "N"
    Byte hidden;
    Byte system;
    Byte volume_label;
    Byte directory;
    Byte archive;
};
static_assert(sizeof(FindFileRecord) == 30);

}  // namespace svc
