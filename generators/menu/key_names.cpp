#include "key_names.hpp"

#include <algorithm>
#include <span>

#include "generators/core/text_helpers.hpp"
#include "lib/conversions.hpp"

namespace menu {

namespace {
// The rows searched for a termination key's name.
constexpr int named_termination_rows = 46;
constexpr std::string_view unlisted = "UNLISTED KEY";

constexpr svc::KeyCodePair scan(svc::Byte scan_code) { return {0x00, scan_code}; }
}  // namespace

const std::array<KeyName, key_name_rows> key_name_table = {{
    {scan(0x3B), "F1-KEY"},
    {scan(0x3C), "F2-KEY"},
    {scan(0x3D), "F3-KEY"},
    {scan(0x3E), "F4-KEY"},
    {scan(0x3F), "F5-KEY"},
    {scan(0x40), "F6-KEY"},
    {scan(0x41), "F7-KEY"},
    {scan(0x42), "F8-KEY"},
    {scan(0x43), "F9-KEY"},
    {scan(0x44), "F10-KEY"},
    {scan(0x54), "SHIFT-F1-KEY"},
    {scan(0x55), "SHIFT-F2-KEY"},
    {scan(0x56), "SHIFT-F3-KEY"},
    {scan(0x57), "SHIFT-F4-KEY"},
    {scan(0x58), "SHIFT-F5-KEY"},
    {scan(0x59), "SHIFT-F6-KEY"},
    {scan(0x5A), "SHIFT-F7-KEY"},
    {scan(0x5B), "SHIFT-F8-KEY"},
    {scan(0x5C), "SHIFT-F9-KEY"},
    {scan(0x5D), "SHIFT-F10-KEY"},
    {scan(0x68), "ALT-F1-KEY"},
    {scan(0x69), "ALT-F2-KEY"},
    {scan(0x6A), "ALT-F3-KEY"},
    {scan(0x6B), "ALT-F4-KEY"},
    {scan(0x6C), "ALT-F5-KEY"},
    {scan(0x6D), "ALT-F6-KEY"},
    {scan(0x6E), "ALT-F7-KEY"},
    {scan(0x6F), "ALT-F8-KEY"},
    {scan(0x70), "ALT-F9-KEY"},
    {scan(0x71), "ALT-F10-KEY"},
    {scan(0x5E), "CTRL-F1-KEY"},
    {scan(0x5F), "CTRL-F2-KEY"},
    {scan(0x60), "CTRL-F3-KEY"},
    {scan(0x61), "CTRL-F4-KEY"},
    {scan(0x62), "CTRL-F5-KEY"},
    {scan(0x63), "CTRL-F6-KEY"},
    {scan(0x64), "CTRL-F7-KEY"},
    {scan(0x65), "CTRL-F8-KEY"},
    {scan(0x66), "CTRL-F9-KEY"},
    {scan(0x67), "CTRL-F10-KEY"},
    {scan(0x52), "INSERT-KEY"},
    {scan(0x53), "DELETE-KEY"},
    {scan(0x47), "HOME-KEY"},
    {scan(0x4F), "END-KEY"},
    {scan(0x49), "PAGE-UP-KEY"},
    {scan(0x51), "PAGE-DOWN-KEY"},
    {scan(0x48), "ARROW-UP-KEY"},
    {scan(0x50), "ARROW-DOWN-KEY"},
    {scan(0x4B), "ARROW-LEFT-KEY"},
    {scan(0x4D), "ARROW-RIGHT-KEY"},
    {scan(0x77), "CTRL-HOME-KEY"},
    {scan(0x75), "CTRL-END-KEY"},
    {scan(0x84), "CTRL-PAGE-UP-KEY"},
    {scan(0x76), "CTRL-PAGE-DOWN-KEY"},
    {scan(0x72), "CTRL-PRINT-SCR-KEY"},
    {scan(0x73), "CTRL-ARROW-LEFT-KEY"},
    {scan(0x74), "CTRL-ARROW-RIGHT-KEY"},
    {{0x1B, 0x01}, "ESC-KEY"},
    {{0x09, 0x0F}, "TAB-KEY"},
    {{0x08, 0x0E}, "BACKSPACE-KEY"},
    {{0x0D, 0x1C}, "ENTER-KEY"},
    {{0x00, 0x0F}, "SHIFT-TAB-KEY"},
    {{0x7F, 0x0E}, "CTRL-BACKSPACE-KEY"},
    {{0x0A, 0x1C}, "CTRL-ENTER-KEY"},
}};

std::string_view termination_key_name(svc::KeyCodePair key) {
    const auto searched = std::span(key_name_table).first(named_termination_rows);
    const auto row = std::find_if(searched.begin(), searched.end(), [&](const KeyName& k) { return k.code == key; });
    return row == searched.end() ? unlisted : row->name;
}

std::string key_hex(svc::KeyCodePair key) {
    const auto character = gen::hex_pair(key.character);
    const auto scan_code = gen::hex_pair(key.scan_code);
    return {character[0], character[1], scan_code[0], scan_code[1]};
}

svc::KeyCodePair upper_cased(svc::KeyCodePair key) {
    std::array<svc::Byte, 1> character{key.character};
    svc::OTH_UPPER_CASE(1, character);
    return {character[0], key.scan_code};
}

}  // namespace menu
