#pragma once
// KEY-NAME-TABLE: the 64 keys the menu object knows by name, with the codes
// the keyboard reports for them; its rows are also the keys the dialog and
// the marking tell apart.

#include <array>
#include <string>
#include <string_view>

#include "lib/areas.hpp"

namespace menu {

struct KeyName {
    svc::KeyCodePair code;
    std::string_view name;
};

inline constexpr int key_name_rows = 64;
extern const std::array<KeyName, key_name_rows> key_name_table;

// The name a termination key is shown with: the first of rows 1 to 46 (the
// function keys and the six editing keys) with its code, else "UNLISTED KEY".
std::string_view termination_key_name(svc::KeyCodePair key);

// A key as its four upper-case hexadecimal digits, the character's first.
std::string key_hex(svc::KeyCodePair key);
// The key with its character upper-cased (a-z), its scan code kept: how the
// menu object keeps a key, so that a and A are one key.
svc::KeyCodePair upper_cased(svc::KeyCodePair key);

// The keys compared whole (character and scan code).
namespace key {
inline constexpr svc::KeyCodePair f1{0x00, 0x3B};
inline constexpr svc::KeyCodePair f7{0x00, 0x41};
inline constexpr svc::KeyCodePair f8{0x00, 0x42};
inline constexpr svc::KeyCodePair f10{0x00, 0x44};
inline constexpr svc::KeyCodePair arrow_up{0x00, 0x48};
inline constexpr svc::KeyCodePair arrow_down{0x00, 0x50};
inline constexpr svc::KeyCodePair arrow_left{0x00, 0x4B};
inline constexpr svc::KeyCodePair arrow_right{0x00, 0x4D};
inline constexpr svc::KeyCodePair esc{0x1B, 0x01};
inline constexpr svc::KeyCodePair tab{0x09, 0x0F};
inline constexpr svc::KeyCodePair enter{0x0D, 0x1C};
inline constexpr svc::KeyCodePair shift_tab{0x00, 0x0F};
}  // namespace key

}  // namespace menu
