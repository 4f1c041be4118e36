/*
 * Turns script text into the events a headless front end plays, and turns a key back into script
 * text. Both directions share two tables: us_scan_codes for characters on their own key and
 * named_events for everything with a name. parse_key_script cuts out a token, tries the name table
 * and then the hex forms, reads any repeat suffix and appends the result. key_name searches the
 * same tables in reverse, so whatever it returns parses to the same pair.
 */
#include "key_script.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace harness {

namespace {

using pc::Key;
using pc::ScriptEvent;

constexpr unsigned max_repeat = 10000;  // more is a typo, not a test

// The scan code of the key each printable ASCII character is on, US layout;
// lower and upper case, digits and their shifted symbols share a key.
constexpr std::array<std::uint8_t, 128> us_scan_codes = [] {
    // Characters that no row below names keep scan code 0.
    std::array<std::uint8_t, 128> codes{};
    // Neighbouring keys have consecutive scan codes, so a row needs only its first: in the row
    // starting at 0x10, q is 0x10, w 0x11 and p 0x19. A character left out or added would shift
    // all those after it.
    auto row = [&codes](std::string_view keys, std::uint8_t first) {
        for (char c : keys) codes[static_cast<unsigned char>(c)] = first++;
    };
    row("1234567890-=", 0x02);
    row("!@#$%^&*()_+", 0x02);
    row("qwertyuiop[]", 0x10);
    row("QWERTYUIOP{}", 0x10);
    row("asdfghjkl;'`", 0x1E);
    row("ASDFGHJKL:\"~", 0x1E);
    // The backslash key comes just before z in scan code order, so it leads this row: backslash
    // 0x2B, z 0x2C.
    row("\\zxcvbnm,./", 0x2B);
    row("|ZXCVBNM<>?", 0x2B);
    row(" ", 0x39);
    return codes;
}();

bool printable(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

// The character must be below 128, the size of the table; the parser checks printable() first.
Key typed(unsigned char c) { return {c, us_scan_codes[c]}; }

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which bytes
// above 0x7F can be.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// One row of the name table, spelled as key_name gives it back; lookups compare in lower case.
struct Named {
    std::string name;
    ScriptEvent event;
};

// Every named token, in the order key_name prefers when two names give one pair.
const std::vector<Named>& named_events() {
    // Built once, on first use, and kept for the life of the program, so references into it stay
    // valid.
    static const std::vector<Named> table = [] {
        std::vector<Named> t;
        auto key = [&t](std::string name, std::uint8_t character, std::uint8_t scan) {
            t.push_back({std::move(name), ScriptEvent::press({character, scan})});
        };
        for (int n = 1; n <= 10; ++n) {
            // Each block of ten runs on from its F1 code: F5 has i = 4, giving 0x3F plain and 0x6C
            // with Alt.
            const auto i = static_cast<std::uint8_t>(n - 1);
            const std::string f = "F" + std::to_string(n);
            key(f, 0x00, 0x3B + i);
            key("Shift-" + f, 0x00, 0x54 + i);
            key("Ctrl-" + f, 0x00, 0x5E + i);
            key("Alt-" + f, 0x00, 0x68 + i);
        }
        key("Up", 0x00, 0x48);
        key("Down", 0x00, 0x50);
        key("Left", 0x00, 0x4B);
        key("Right", 0x00, 0x4D);
        key("Ctrl-Left", 0x00, 0x73);
        key("Ctrl-Right", 0x00, 0x74);
        key("Home", 0x00, 0x47);
        key("End", 0x00, 0x4F);
        key("PgUp", 0x00, 0x49);
        key("PgDn", 0x00, 0x51);
        key("Ctrl-Home", 0x00, 0x77);
        key("Ctrl-End", 0x00, 0x75);
        key("Ctrl-PgUp", 0x00, 0x84);
        key("Ctrl-PgDn", 0x00, 0x76);
        key("Ctrl-PrtSc", 0x00, 0x72);
        key("Ins", 0x00, 0x52);
        key("Del", 0x00, 0x53);
        key("Tab", 0x09, 0x0F);
        key("Shift-Tab", 0x00, 0x0F);
        // KP-Enter further down gives this same pair; standing first, Enter is the name key_name
        // reports.
        key("Enter", 0x0D, 0x1C);
        key("Ctrl-Enter", 0x0A, 0x1C);
        key("Esc", 0x1B, 0x01);
        key("Backspace", 0x08, 0x0E);
        key("Ctrl-Backspace", 0x7F, 0x0E);
        key("Space", 0x20, 0x39);
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            // Alt and Ctrl keep the letter key's scan code and change the character: 0 for Alt,
            // the letter's place in the alphabet for Ctrl, so Ctrl-Z is 0x1A at scan 0x2C.
            const std::uint8_t scan = us_scan_codes[static_cast<unsigned char>(letter)];
            key(std::string("Alt-") + letter, 0x00, scan);
            key(std::string("Ctrl-") + letter, static_cast<std::uint8_t>(letter - 'A' + 1), scan);
        }
        // The keypad with Num Lock on.  Without it the keys send the cursor
        // keys' pairs (Home, Up, ... Ins, Del); those have their own names.
        constexpr std::array<std::uint8_t, 10> keypad_digit_scan = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                                                     0x4C, 0x4D, 0x47, 0x48, 0x49};
        for (std::uint8_t d = 0; d < 10; ++d)
            key("KP" + std::to_string(d), static_cast<std::uint8_t>('0' + d), keypad_digit_scan[d]);
        key("KP.", '.', 0x53);
        key("KP*", '*', 0x37);
        key("KP-", '-', 0x4A);
        key("KP+", '+', 0x4E);
        key("KP/", '/', 0x35);
        key("KP-Enter", 0x0D, 0x1C);

        // These change shift state and queue no key. key_name passes over them by checking the
        // event kind.
        auto shift = [&t](std::string name, ScriptEvent event) { t.push_back({std::move(name), event}); };
        shift("Hold-Alt", ScriptEvent::hold(pc::shift::alt));
        shift("Release-Alt", ScriptEvent::release(pc::shift::alt));
        shift("Hold-Ctrl", ScriptEvent::hold(pc::shift::ctrl));
        shift("Release-Ctrl", ScriptEvent::release(pc::shift::ctrl));
        shift("Hold-LShift", ScriptEvent::hold(pc::shift::left_shift));
        shift("Release-LShift", ScriptEvent::release(pc::shift::left_shift));
        shift("Hold-RShift", ScriptEvent::hold(pc::shift::right_shift));
        shift("Release-RShift", ScriptEvent::release(pc::shift::right_shift));
        shift("CapsLock", ScriptEvent::toggle(pc::shift::caps_lock));
        shift("NumLock", ScriptEvent::toggle(pc::shift::num_lock));
        shift("ScrollLock", ScriptEvent::toggle(pc::shift::scroll_lock));
        return t;
    }();
    return table;
}

// Returns null for an unknown name. Otherwise the pointer goes into a static map that is never
// changed after it is built, so it does not expire.
const ScriptEvent* find_named(std::string_view name) {
    static const std::unordered_map<std::string, ScriptEvent> by_name = [] {
        std::unordered_map<std::string, ScriptEvent> m;
        for (const Named& n : named_events()) m.emplace(lower(n.name), n.event);
        return m;
    }();
    const auto it = by_name.find(lower(name));
    return it == by_name.end() ? nullptr : &it->second;
}

[[noreturn]] void reject(std::string_view why, std::string_view token) {
    throw std::invalid_argument("key script: " + std::string(why) + ": " + std::string(token));
}

// "0xHH": exactly two hex digits after 0x.
bool hex_byte(std::string_view text, std::uint8_t& value) {
    // std::from_chars takes no 0x prefix, so the prefix is checked here and skipped below.
    if (text.size() != 4 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
    const auto [end, error] = std::from_chars(text.data() + 2, text.data() + 4, value, 16);
    // For "0x4G" the conversion succeeds after one digit; only the end test rejects it.
    return error == std::errc{} && end == text.data() + 4;
}

// 0xB3 (scan code 00h, as Alt and the keypad enter it) or 0x41/0x1E.
bool hex_key(std::string_view text, Key& key) {
    // A failed attempt can leave key partly written, so its value counts only when the function
    // returns true.
    if (hex_byte(text, key.character)) {
        key.scan_code = 0;
        return true;
    }
    // Splitting at the first slash is enough: a second one makes the right half longer than four
    // characters, and hex_byte refuses it.
    const auto slash = text.find('/');
    return slash != std::string_view::npos && hex_byte(text.substr(0, slash), key.character) &&
           hex_byte(text.substr(slash + 1), key.scan_code);
}

// "*N" after a key; an empty suffix is one time.
unsigned repeat_count(std::string_view suffix, std::string_view token) {
    if (suffix.empty()) return 1;
    unsigned count = 0;
    // Steps over the star before it is known to be one; the test below checks it together with the
    // digits. A lone star leaves an empty range, which is refused as well.
    const char* first = suffix.data() + 1;
    const char* last = suffix.data() + suffix.size();
    const auto [end, error] = std::from_chars(first, last, count);
    if (suffix[0] != '*' || first == last || error != std::errc{} || end != last)
        reject("unreadable text after the key (repeat with *N)", token);
    // A number too big for unsigned has already failed in from_chars, so count holds what was
    // written.
    if (count < 1 || count > max_repeat) reject("repeat count must be 1 to 10000", token);
    return count;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::vector<ScriptEvent> parse_key_script(std::string_view script) {
    std::vector<ScriptEvent> events;
    std::size_t i = 0;
    // End of the token that from lies in: the next blank or the end of the script. It also gives
    // the error messages their text.
    auto token_end = [&script](std::size_t from) {
        while (from < script.size() && !blank(script[from])) ++from;
        return from;
    };
    while (true) {
        while (i < script.size() && blank(script[i])) ++i;
        if (i == script.size()) break;
        const std::size_t start = i;
        // The events of one round of the token, kept apart so that a repeat copies the whole
        // group: "ab"*2 becomes a b a b.
        std::vector<ScriptEvent> once;
        std::string_view suffix;

        if (script[i] == '"') {
            bool closed = false;
            ++i;
            while (i < script.size()) {
                char c = script[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash as the script's last character has nothing to escape; it passes as
                // plain text and the quote is then reported as not closed.
                if (c == '\\' && i < script.size()) {
                    c = script[i++];
                    if (c != '"' && c != '\\')
                        reject("only \\\" and \\\\ escape in quoted text", script.substr(start, token_end(i) - start));
                }
                if (!printable(static_cast<unsigned char>(c)))
                    reject("quoted text holds a character outside printable ASCII (write it as 0xHH)",
                           script.substr(start, token_end(i) - start));
                once.push_back(ScriptEvent::press(typed(static_cast<unsigned char>(c))));
            }
            if (!closed) reject("quoted text is not closed", script.substr(start));
            const std::size_t end = token_end(i);
            // Whatever is glued to the closing quote is taken as the suffix, so "ab"c fails in
            // repeat_count.
            suffix = script.substr(i, end - i);
            i = end;
        } else {
            const std::size_t end = token_end(i);
            std::string_view body = script.substr(start, end - start);
            i = end;
            // Down*5 repeats; KP* is a name of its own, so the digits decide.
            const auto star = body.rfind('*');
            // KP**2 splits at its last star into KP* and *2. In *3 the star comes first, so
            // nothing is split off and the token is an unknown key.
            if (star != std::string_view::npos && star > 0 && star + 1 < body.size() &&
                std::isdigit(static_cast<unsigned char>(body[star + 1]))) {
                suffix = body.substr(star);
                body = body.substr(0, star);
            }
            Key raw;
            if (const ScriptEvent* named = find_named(body))
                once.push_back(*named);
            else if (hex_key(body, raw))
                once.push_back(ScriptEvent::press(raw));
            else
                reject("unknown key", script.substr(start, end - start));
        }

        const unsigned count = repeat_count(suffix, script.substr(start, i - start));
        for (unsigned n = 0; n < count; ++n) events.insert(events.end(), once.begin(), once.end());
    }
    return events;
}

std::string key_name(Key key) {
    const unsigned char c = key.character;
    // printable() has to come before the table lookup, which holds only 128 entries. The blank is
    // left out so that it comes back as Space, and '5' at 0x4C fails the comparison and goes on to
    // find KP5.
    if (c != ' ' && printable(c) && us_scan_codes[c] == key.scan_code) {
        if (c == '"' || c == '\\') return std::string("\"\\") + static_cast<char>(c) + '"';
        return std::string("\"") + static_cast<char>(c) + '"';
    }
    for (const Named& n : named_events())
        if (n.event.kind == ScriptEvent::Kind::key && n.event.key == key) return n.name;
    char hex[16];
    // The short form already means scan code 0 to the parser, so both forms read back exactly.
    if (key.scan_code == 0)
        std::snprintf(hex, sizeof hex, "0x%02X", c);
    else
        std::snprintf(hex, sizeof hex, "0x%02X/0x%02X", c, key.scan_code);
    return hex;
}

}  // namespace harness
