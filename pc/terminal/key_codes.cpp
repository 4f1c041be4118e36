#include "key_codes.hpp"

#include <array>
#include <string_view>

namespace pc::terminal {

namespace {

// What one key gives alone, with Shift, with Ctrl and with Alt; 0000h where
// function 00h has no code (no real pair is two zero bytes: that means "no
// key" to the program).
struct KeyCodes {
    Key plain, shift, ctrl, alt;
};

constexpr Key none{0x00, 0x00};
constexpr Key ext(std::uint8_t scan) { return {0x00, scan}; }

constexpr std::array<KeyCodes, static_cast<std::size_t>(PcKey::keypad_enter) + 1> key_codes = [] {
    std::array<KeyCodes, static_cast<std::size_t>(PcKey::keypad_enter) + 1> t{};
    auto set = [&t](PcKey key, KeyCodes codes) { t[static_cast<std::size_t>(key)] = codes; };
    set(PcKey::esc, {{0x1B, 0x01}, {0x1B, 0x01}, {0x1B, 0x01}, none});
    set(PcKey::enter, {{0x0D, 0x1C}, {0x0D, 0x1C}, {0x0A, 0x1C}, none});
    set(PcKey::backspace, {{0x08, 0x0E}, {0x08, 0x0E}, {0x7F, 0x0E}, none});
    set(PcKey::tab, {{0x09, 0x0F}, ext(0x0F), none, none});
    // The grey cursor keys: Shift changes nothing, Ctrl has a code for some.
    set(PcKey::up, {ext(0x48), none, none, none});
    set(PcKey::down, {ext(0x50), none, none, none});
    set(PcKey::left, {ext(0x4B), none, ext(0x73), none});
    set(PcKey::right, {ext(0x4D), none, ext(0x74), none});
    set(PcKey::home, {ext(0x47), none, ext(0x77), none});
    set(PcKey::end, {ext(0x4F), none, ext(0x75), none});
    set(PcKey::page_up, {ext(0x49), none, ext(0x84), none});
    set(PcKey::page_down, {ext(0x51), none, ext(0x76), none});
    set(PcKey::insert, {ext(0x52), none, none, none});
    set(PcKey::del, {ext(0x53), none, none, none});
    set(PcKey::print_screen, {none, none, ext(0x72), none});
    for (int n = 1; n <= 10; ++n) {
        const auto i = static_cast<std::uint8_t>(n - 1);
        set(function_key(n), {ext(0x3B + i), ext(0x54 + i), ext(0x5E + i), ext(0x68 + i)});
    }
    // The keypad with Num Lock on: the digit and the scan code of the cursor
    // key sharing its keycap; Shift turns it back into that cursor key, Ctrl
    // gives the cursor key's Ctrl code.  Alt and a digit build a character
    // code instead of giving a key.
    constexpr std::array<std::uint8_t, 10> digit_scan = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    constexpr std::array<std::uint8_t, 10> digit_ctrl = {0x00, 0x75, 0x00, 0x76, 0x73, 0x00, 0x74, 0x77, 0x00, 0x84};
    for (int d = 0; d <= 9; ++d) {
        const Key digit{static_cast<std::uint8_t>('0' + d), digit_scan[d]};
        const Key cursor = d == 5 ? none : ext(digit_scan[d]);
        set(keypad_digit(d), {digit, cursor, digit_ctrl[d] ? ext(digit_ctrl[d]) : none, none});
    }
    set(PcKey::keypad_point, {{'.', 0x53}, ext(0x53), none, none});
    set(PcKey::keypad_star, {{'*', 0x37}, {'*', 0x37}, none, none});
    set(PcKey::keypad_minus, {{'-', 0x4A}, {'-', 0x4A}, none, none});
    set(PcKey::keypad_plus, {{'+', 0x4E}, {'+', 0x4E}, none, none});
    set(PcKey::keypad_slash, {{'/', 0x35}, {'/', 0x35}, none, none});
    set(PcKey::keypad_enter, {{0x0D, 0x1C}, {0x0D, 0x1C}, {0x0A, 0x1C}, none});
    return t;
}();

// Scan codes of the printable ASCII characters, US layout; a character and
// its shifted form share a key.
constexpr std::array<std::uint8_t, 128> us_scan_codes = [] {
    std::array<std::uint8_t, 128> codes{};
    auto row = [&codes](std::string_view keys, std::uint8_t first) {
        for (char c : keys) codes[static_cast<unsigned char>(c)] = first++;
    };
    row("1234567890-=", 0x02);
    row("!@#$%^&*()_+", 0x02);
    row("qwertyuiop[]", 0x10);
    row("QWERTYUIOP{}", 0x10);
    row("asdfghjkl;'`", 0x1E);
    row("ASDFGHJKL:\"~", 0x1E);
    row("\\zxcvbnm,./", 0x2B);
    row("|ZXCVBNM<>?", 0x2B);
    row(" ", 0x39);
    return codes;
}();

constexpr std::string_view unshifted_keys = "1234567890-=[];'`\\,./";
constexpr std::string_view shifted_keys = "!@#$%^&*()_+{}:\"~|<>?";

bool letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Ctrl with a key of the main keyboard: the letters give their control
// codes, a few punctuation keys theirs (Ctrl-2 gives character 00h).
Key ctrl_code(unsigned char c, std::uint8_t scan) {
    if (letter(c)) return {static_cast<std::uint8_t>(c & 0x1F), scan};
    switch (scan) {
    case 0x03: return {0x00, 0x03};  // 2 @
    case 0x07: return {0x1E, 0x07};  // 6 ^
    case 0x0C: return {0x1F, 0x0C};  // - _
    case 0x1A: return {0x1B, 0x1A};  // [ {
    case 0x1B: return {0x1D, 0x1B};  // ] }
    case 0x2B: return {0x1C, 0x2B};  // \ |
    case 0x39: return {0x20, 0x39};  // space
    default: return none;
    }
}

// Alt with a key of the main keyboard: letters give 00h and their scan code,
// the top row from 1 to = its own codes 78h-83h.
Key alt_code(unsigned char c, std::uint8_t scan) {
    if (letter(c)) return ext(scan);
    if (scan >= 0x02 && scan <= 0x0D) return ext(static_cast<std::uint8_t>(scan - 0x02 + 0x78));
    if (scan == 0x39) return {0x20, 0x39};
    return none;
}

// The first code the BIOS has for what is held, dropping Alt, then Ctrl,
// then Shift.
Key first_code(const KeyCodes& codes, Modifiers held) {
    if (held.alt && codes.alt != none) return codes.alt;
    if (held.ctrl && codes.ctrl != none) return codes.ctrl;
    if (held.shift && codes.shift != none) return codes.shift;
    return codes.plain;
}

}  // namespace

std::optional<Key> bios_pair(PcKey key, Modifiers held) {
    const Key pair = first_code(key_codes[static_cast<std::size_t>(key)], held);
    if (pair == none) return std::nullopt;
    return pair;
}

Key bios_character_pair(unsigned char character, Modifiers held) {
    const std::uint8_t scan = us_scan_code(character);
    if (scan == 0) return {character, 0x00};
    const Key typed{character, scan};
    return first_code({typed, typed, ctrl_code(character, scan), alt_code(character, scan)}, held);
}

std::uint8_t us_scan_code(unsigned char ascii) { return ascii < us_scan_codes.size() ? us_scan_codes[ascii] : 0; }

char32_t us_shifted(char32_t character) {
    if (character >= 'a' && character <= 'z') return character - 'a' + 'A';
    if (character < 0x80) {
        const auto at = unshifted_keys.find(static_cast<char>(character));
        if (at != std::string_view::npos) return static_cast<unsigned char>(shifted_keys[at]);
    }
    return character;
}

}  // namespace pc::terminal
