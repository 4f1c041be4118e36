#include "input_decoder.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "key_codes.hpp"
#include "pc/cp437.hpp"
#include "pc/utf8.hpp"

namespace pc::terminal {

namespace {

constexpr std::uint8_t esc = 0x1B;

// Replies and keys are short; anything longer is not worth holding.
constexpr std::size_t max_control_sequence = 256;
constexpr std::size_t max_string = 4096;

// Kitty event types; a repeat (2) is a key like a press.
constexpr int press_event = 1;
constexpr int release_event = 3;

// Kitty modifier bits (the parameter is 1 + these); xterm's are the same
// for Shift, Alt and Ctrl.
constexpr unsigned kitty_shift = 1;
constexpr unsigned kitty_alt = 2;
constexpr unsigned kitty_ctrl = 4;
constexpr unsigned kitty_caps_lock = 64;
constexpr unsigned kitty_num_lock = 128;

// The six modifier keys the decoder follows in the kitty protocol.
constexpr std::uint8_t left_shift_key = 0x01;
constexpr std::uint8_t right_shift_key = 0x02;
constexpr std::uint8_t left_ctrl_key = 0x04;
constexpr std::uint8_t right_ctrl_key = 0x08;
constexpr std::uint8_t left_alt_key = 0x10;
constexpr std::uint8_t right_alt_key = 0x20;
constexpr std::uint8_t shift_keys = left_shift_key | right_shift_key;
constexpr std::uint8_t ctrl_keys = left_ctrl_key | right_ctrl_key;
constexpr std::uint8_t alt_keys = left_alt_key | right_alt_key;

Modifiers modifiers_of_kitty(unsigned bits) {
    return {(bits & kitty_shift) != 0, (bits & kitty_ctrl) != 0, (bits & kitty_alt) != 0};
}

Modifiers modifiers_of_held(std::uint8_t held) {
    const bool shifted = (held & (shift::left_shift | shift::right_shift)) != 0;
    return {shifted, (held & shift::ctrl) != 0, (held & shift::alt) != 0};
}

// Held bits with the modifiers a sequence named added, where the bits do
// not already say which key it was (a Shift named by a sequence is the left).
std::uint8_t merge_held(std::uint8_t held, Modifiers named) {
    if (named.shift && !(held & (shift::left_shift | shift::right_shift))) held |= shift::left_shift;
    if (named.ctrl) held |= shift::ctrl;
    if (named.alt) held |= shift::alt;
    return held;
}

std::uint8_t held_of_keys(std::uint8_t keys) {
    std::uint8_t held = 0;
    if (keys & left_shift_key) held |= shift::left_shift;
    if (keys & right_shift_key) held |= shift::right_shift;
    if (keys & ctrl_keys) held |= shift::ctrl;
    if (keys & alt_keys) held |= shift::alt;
    return held;
}

// A modifier parameter as its bits: 1 + bits, 1 or absent for none.
unsigned bits_of_parameter(long parameter) { return parameter > 1 ? static_cast<unsigned>(parameter - 1) : 0; }

bool digits_only(std::span<const std::uint8_t> bytes) {
    return !bytes.empty() && std::ranges::all_of(bytes, [](std::uint8_t b) { return b >= '0' && b <= '9'; });
}

}  // namespace

namespace detail {

// A key as the terminal named it, before it becomes a BIOS pair.
struct Press {
    std::optional<PcKey> key;                // a key without a character of its own
    std::optional<unsigned char> character;  // else the CP437 character typed (neither: a key with no pair)
    Modifiers mods;                          // what the sequence says was held
    std::optional<unsigned> reported;        // the kitty modifier bits, where the sequence had them
    int keypad_digit = -1;                   // a keypad key reported as such: its digit, for Alt and the keypad

    static Press of(PcKey k, Modifiers m = {}) { return {k, std::nullopt, m, std::nullopt, -1}; }
    static Press of_character(unsigned char c, Modifiers m = {}) { return {std::nullopt, c, m, std::nullopt, -1}; }
};

// A control sequence taken apart: CSI [marker] fields (subfields split by
// colons, -1 where empty) [intermediates] final.
struct ControlSequence {
    char marker = 0;
    std::vector<std::vector<long>> fields;
    bool intermediates = false;
    bool malformed = false;
    char final = 0;

    long at(std::size_t field, std::size_t sub = 0, long fallback = -1) const {
        if (field >= fields.size() || sub >= fields[field].size() || fields[field][sub] < 0) return fallback;
        return fields[field][sub];
    }

    static ControlSequence parse(std::span<const std::uint8_t> parameters, bool intermediates, std::uint8_t final) {
        constexpr long largest = 10'000'000;  // beyond every code and flag; keeps the arithmetic in range
        ControlSequence csi;
        csi.intermediates = intermediates;
        csi.final = static_cast<char>(final);
        if (!parameters.empty() && parameters[0] >= 0x3C) {
            csi.marker = static_cast<char>(parameters[0]);
            parameters = parameters.subspan(1);
        }
        if (parameters.empty()) return csi;
        csi.fields.emplace_back(1, -1);
        for (const std::uint8_t b : parameters) {
            long& value = csi.fields.back().back();
            if (b >= '0' && b <= '9') {
                value = std::min((value < 0 ? 0 : value) * 10 + (b - '0'), largest);
            } else if (b == ';') {
                csi.fields.emplace_back(1, -1);
            } else if (b == ':') {
                csi.fields.back().push_back(-1);
            } else {
                csi.malformed = true;
            }
        }
        return csi;
    }
};

}  // namespace detail

namespace {

using detail::Press;

// The key a single byte is: the control bytes are Ctrl with the key whose
// character they are (01h Ctrl-A, 00h Ctrl-@, 1Ch Ctrl-\), except the ones
// that name keys of their own: Tab, Enter, Esc, and DEL for Backspace.  So
// 08h is Ctrl-H: terminals send DEL for Backspace, and 08h for Ctrl-H and
// mostly for Ctrl-Backspace.
Press byte_press(std::uint8_t b) {
    const Modifiers ctrl{.ctrl = true};
    switch (b) {
    case 0x00: return Press::of_character('@', ctrl);
    case 0x09: return Press::of(PcKey::tab);
    case 0x0D: return Press::of(PcKey::enter);
    case 0x1B: return Press::of(PcKey::esc);
    case 0x1C: return Press::of_character('\\', ctrl);
    case 0x1D: return Press::of_character(']', ctrl);
    case 0x1E: return Press::of_character('^', ctrl);
    case 0x1F: return Press::of_character('_', ctrl);
    case 0x7F: return Press::of(PcKey::backspace);
    default:
        if (b < 0x20) return Press::of_character(static_cast<unsigned char>('a' + b - 1), ctrl);
        return Press::of_character(b);
    }
}

}  // namespace

std::uint8_t bios_shift_from_kernel(std::uint8_t kernel_shift_state) {
    constexpr std::uint8_t kg_shift = 1 << 0, kg_altgr = 1 << 1, kg_ctrl = 1 << 2, kg_alt = 1 << 3;
    constexpr std::uint8_t kg_shiftl = 1 << 4, kg_shiftr = 1 << 5, kg_ctrll = 1 << 6, kg_ctrlr = 1 << 7;
    std::uint8_t held = 0;
    if (kernel_shift_state & kg_shiftl) held |= shift::left_shift;
    if (kernel_shift_state & kg_shiftr) held |= shift::right_shift;
    if ((kernel_shift_state & kg_shift) && !held) held |= shift::left_shift;
    if (kernel_shift_state & (kg_ctrl | kg_ctrll | kg_ctrlr)) held |= shift::ctrl;
    if (kernel_shift_state & (kg_alt | kg_altgr)) held |= shift::alt;
    return held;
}

void InputDecoder::feed(std::span<const std::uint8_t> bytes, Out& out) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    run(false, out);
}

void InputDecoder::timeout(Out& out) {
    run(true, out);
    // Nothing more came: a paste or an overlong string has ended, whatever
    // its end marker would have said.
    in_paste_ = false;
    paste_after_cr_ = false;
    skipping_string_ = false;
    skipping_csi_ = false;
}

bool InputDecoder::pending() const { return !buffer_.empty() || in_paste_ || skipping_string_ || skipping_csi_; }

bool InputDecoder::reports_modifier_keys() const {
    // Event types (2) tell the releases, all keys as escape codes (8) the
    // modifier keys themselves.
    constexpr unsigned needed = 2 | 8;
    return replies_.kitty_flags && (*replies_.kitty_flags & needed) == needed;
}

void InputDecoder::set_console_modifiers(std::optional<std::uint8_t> kernel_shift_state) {
    console_ = kernel_shift_state ? std::optional(bios_shift_from_kernel(*kernel_shift_state)) : std::nullopt;
}

void InputDecoder::run(bool at_timeout, Out& out) {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        // Each step decodes one unit or, at a timeout, resolves it: it only
        // returns 0 when it needs more bytes, and never at a timeout.
        const std::size_t used = decode_one(std::span(buffer_).subspan(done), at_timeout, out);
        if (used == 0) break;
        done += used;
    }
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(done));
}


std::size_t InputDecoder::decode_one(Bytes bytes, bool at_timeout, Out& out) {
    if (skipping_string_) return skip_string(bytes, at_timeout, out);
    if (skipping_csi_) return skip_csi(bytes, at_timeout, out);
    if (in_paste_) return decode_paste(bytes, at_timeout, out);
    const std::uint8_t b = bytes[0];
    if (b == esc) return decode_escape(bytes, at_timeout, out);
    if (b < 0x80) {
        emit(byte_press(b), out);
        return 1;
    }
    const Utf8 u = utf8_at(bytes);
    if (u.status == Utf8::Status::incomplete) return at_timeout ? u.length : 0;
    if (u.status == Utf8::Status::invalid) return u.length;
    if (const auto c = cp437_from_unicode(u.character)) emit(Press::of_character(*c), out);
    return u.length;
}

std::size_t InputDecoder::decode_escape(Bytes bytes, bool at_timeout, Out& out) {
    if (bytes.size() == 1) {
        if (!at_timeout) return 0;
        emit(Press::of(PcKey::esc), out);
        return 1;
    }
    const std::uint8_t next = bytes[1];
    switch (next) {
    case '[': return decode_csi(bytes, false, at_timeout, out);
    case 'O': return decode_ss3(bytes, false, at_timeout, out);
    case ']': case 'P': case '_': case '^': case 'X': return decode_string(bytes, at_timeout, out);
    case esc:
        // ESC and a key's sequence: that key with Alt (rxvt's Meta).  ESC
        // ESC otherwise is Esc, and the second ESC starts afresh.
        if (bytes.size() < 3) {
            if (!at_timeout) return 0;
        } else if (bytes[2] == '[' || bytes[2] == 'O') {
            const auto sequence = bytes.subspan(1);
            const std::size_t used =
                bytes[2] == '[' ? decode_csi(sequence, true, false, out) : decode_ss3(sequence, true, false, out);
            if (used != 0) return 1 + used;
            if (!at_timeout) return 0;
        }
        emit(Press::of(PcKey::esc), out);
        return 1;
    default: break;
    }
    // ESC and a key: that key with Alt (metaSendsEscape, and the Linux
    // console's Meta).
    if (next < 0x80) {
        Press press = byte_press(next);
        press.mods.alt = true;
        emit(press, out);
        return 2;
    }
    const Utf8 u = utf8_at(bytes.subspan(1));
    if (u.status == Utf8::Status::incomplete && !at_timeout) return 0;
    if (u.status != Utf8::Status::complete) {
        emit(Press::of(PcKey::esc), out);
        return 1;
    }
    if (const auto c = cp437_from_unicode(u.character)) emit(Press::of_character(*c, {.alt = true}), out);
    return 1 + u.length;
}

// ESC and the byte after it, read as the key that byte is, with Alt: an
// introducer that no sequence followed (ESC [ is Alt-[).
std::size_t InputDecoder::literal_prefix(Bytes bytes, Out& out) {
    Press press = byte_press(bytes[1]);
    press.mods.alt = true;
    emit(press, out);
    return 2;
}

std::size_t InputDecoder::decode_csi(Bytes bytes, bool alt, bool at_timeout, Out& out) {
    std::size_t i = 2;
    if (i == bytes.size()) return at_timeout ? literal_prefix(bytes, out) : 0;
    // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
    if (bytes[i] == '[') {
        if (i + 1 == bytes.size()) return at_timeout ? literal_prefix(bytes, out) : 0;
        const std::uint8_t f = bytes[i + 1];
        if (f >= 'A' && f <= 'E') {
            key_event(Press::of(function_key(f - 'A' + 1), {.alt = alt}), press_event, out);
            return i + 2;
        }
        if (f >= 0x40 && f <= 0x7E) return i + 2;
        return literal_prefix(bytes, out);
    }
    const std::size_t parameters = i;
    while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
    // rxvt ends a Shift key with $ after its number, where ECMA-48 would
    // read an intermediate byte; a reply with $ has more than one number.
    const bool rxvt_shift =
        i < bytes.size() && bytes[i] == '$' && digits_only(bytes.subspan(parameters, i - parameters));
    const std::size_t intermediates = i;
    if (!rxvt_shift)
        while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
    if (i - parameters > max_control_sequence) {
        skipping_csi_ = true;
        return i;
    }
    if (i == bytes.size()) return at_timeout ? literal_prefix(bytes, out) : 0;
    const std::uint8_t final = bytes[i];
    if (!rxvt_shift && (final < 0x40 || final > 0x7E)) {
        // Broken off by a control byte, ESC or a non-ASCII byte: the
        // sequence is dropped and that byte decoded next.
        return i == parameters ? literal_prefix(bytes, out) : i;
    }
    const Csi csi = Csi::parse(bytes.subspan(parameters, intermediates - parameters), i > intermediates, final);
    interpret_csi(csi, alt, out);
    return i + 1;
}

std::size_t InputDecoder::skip_csi(Bytes bytes, bool at_timeout, Out& out) {
    std::size_t i = 0;
    while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x3F) ++i;
    if (i == bytes.size()) return i;
    skipping_csi_ = false;
    const std::uint8_t b = bytes[i];
    if (b >= 0x40 && b <= 0x7E) return i + 1;
    return i + decode_one(bytes.subspan(i), at_timeout, out);  // broken off: that byte begins the next key
}

std::size_t InputDecoder::decode_ss3(Bytes bytes, bool alt, bool at_timeout, Out& out) {
    constexpr std::size_t max_parameters = 16;
    std::size_t i = 2;
    const std::size_t parameters = i;
    auto parameter_byte = [](std::uint8_t b) { return (b >= '0' && b <= '9') || b == ';'; };
    while (i < bytes.size() && i - parameters < max_parameters && parameter_byte(bytes[i])) ++i;
    if (i == bytes.size()) return at_timeout ? literal_prefix(bytes, out) : 0;
    const std::uint8_t final = bytes[i];
    if (final < 0x40 || final > 0x7E) return i == parameters ? literal_prefix(bytes, out) : i;

    // Old xterm, Konsole and VTE put the modifier right after SS3 (ESC O 2 P),
    // newer ones after a 1 (ESC O 1;2 P).
    const Csi csi = Csi::parse(bytes.subspan(parameters, i - parameters), false, final);
    const long parameter = csi.fields.size() == 1 ? csi.at(0) : csi.at(1);
    Modifiers mods = modifiers_of_kitty(bits_of_parameter(parameter));
    mods.alt = mods.alt || alt;

    Press press{std::nullopt, std::nullopt, mods, std::nullopt, -1};
    switch (final) {
    case 'A': press.key = PcKey::up; break;
    case 'B': press.key = PcKey::down; break;
    case 'C': press.key = PcKey::right; break;
    case 'D': press.key = PcKey::left; break;
    case 'H': press.key = PcKey::home; break;
    case 'F': press.key = PcKey::end; break;
    case 'P': case 'Q': case 'R': case 'S': press.key = function_key(final - 'P' + 1); break;
    // rxvt's Ctrl with the arrows.
    case 'a': press.key = PcKey::up; press.mods.ctrl = true; break;
    case 'b': press.key = PcKey::down; press.mods.ctrl = true; break;
    case 'c': press.key = PcKey::right; press.mods.ctrl = true; break;
    case 'd': press.key = PcKey::left; press.mods.ctrl = true; break;
    // The keypad in application mode.
    case 'M': press.key = PcKey::keypad_enter; break;
    case 'j': press.key = PcKey::keypad_star; break;
    case 'k': press.key = PcKey::keypad_plus; break;
    case 'm': press.key = PcKey::keypad_minus; break;
    case 'n': press.key = PcKey::keypad_point; break;
    case 'o': press.key = PcKey::keypad_slash; break;
    case 'l': press = Press::of_character(',', mods); break;
    case 'X': press = Press::of_character('=', mods); break;
    default:
        if (final >= 'p' && final <= 'y') {
            press.key = keypad_digit(final - 'p');
            break;
        }
        return i + 1;  // the keypad's 5 without Num Lock (E), or unknown
    }
    key_event(press, press_event, out);
    return i + 1;
}

// OSC, DCS, APC, PM and SOS: replies, never keys; skipped to their end (BEL
// or ST), or up to an ESC that breaks them off.
std::size_t InputDecoder::decode_string(Bytes bytes, bool at_timeout, Out& out) {
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        if (i - 2 == max_string) {
            skipping_string_ = true;
            return i;
        }
        const std::uint8_t b = bytes[i];
        if (b == 0x07 || b == 0x18 || b == 0x1A) return i + 1;  // BEL ends it, CAN and SUB cancel it
        if (b == esc) {
            if (i + 1 == bytes.size()) break;
            if (bytes[i + 1] != '\\') return i == 2 ? literal_prefix(bytes, out) : i;
            if (bytes[1] == 'P') device_control_reply(bytes.subspan(2, i - 2));
            return i + 2;
        }
    }
    return at_timeout ? literal_prefix(bytes, out) : 0;
}

// The device control strings the front end asks for: the terminal's name
// and version, and whether "bce" is one of its capabilities (the name in
// hexadecimal).
void InputDecoder::device_control_reply(Bytes text) {
    constexpr std::string_view capability = "+r626365";
    const std::string_view reply(reinterpret_cast<const char*>(text.data()), text.size());
    if (reply.starts_with(">|")) {
        replies_.terminal_version = std::string(reply.substr(2));
        return;
    }
    if (reply.size() < 1 + capability.size() || reply.substr(1, capability.size()) != capability) return;
    if (reply[0] == '1') replies_.background_colour_erase = true;
    else if (reply[0] == '0') replies_.background_colour_erase = false;
}

std::size_t InputDecoder::skip_string(Bytes bytes, bool at_timeout, Out& out) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        if (b == 0x07 || b == 0x18 || b == 0x1A) {
            skipping_string_ = false;
            return i + 1;
        }
        if (b != esc) continue;
        if (i + 1 == bytes.size()) {
            if (!at_timeout) return i;
            skipping_string_ = false;
            return i + 1;
        }
        skipping_string_ = false;
        if (bytes[i + 1] == '\\') return i + 2;
        return i + decode_one(bytes.subspan(i), at_timeout, out);
    }
    return bytes.size();
}

// Pasted text is text: characters, Enter for each line end (CR, LF or CR LF)
// and Tab; nothing in it is a key sequence until the end marker ESC [201~.
std::size_t InputDecoder::decode_paste(Bytes bytes, bool at_timeout, Out& out) {
    static constexpr std::array<std::uint8_t, 6> end_marker = {esc, '[', '2', '0', '1', '~'};
    const std::uint8_t b = bytes[0];
    if (b == esc) {
        const std::size_t n = std::min(bytes.size(), end_marker.size());
        if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), end_marker.begin())) return 1;
        if (n < end_marker.size()) return at_timeout ? n : 0;
        in_paste_ = false;
        paste_after_cr_ = false;
        return n;
    }
    const bool after_cr = paste_after_cr_;
    paste_after_cr_ = b == 0x0D;
    auto push_plain = [this, &out](Key key) { out.push_back({KeyboardInput::Kind::key, key, 0, reported_locks()}); };
    if (b == 0x0D || (b == 0x0A && !after_cr)) {
        push_plain(*bios_pair(PcKey::enter, {}));
        return 1;
    }
    if (b == 0x09) {
        push_plain(*bios_pair(PcKey::tab, {}));
        return 1;
    }
    if (b < 0x20 || b == 0x7F) return 1;
    if (b < 0x80) {
        push_plain(bios_character_pair(b, {}));
        return 1;
    }
    const Utf8 u = utf8_at(bytes);
    if (u.status == Utf8::Status::incomplete) return at_timeout ? u.length : 0;
    if (u.status == Utf8::Status::invalid) return u.length;
    if (const auto c = cp437_from_unicode(u.character)) push_plain(bios_character_pair(*c, {}));
    return u.length;
}

void InputDecoder::interpret_csi(const Csi& csi, bool alt, Out& out) {
    if (csi.malformed) return;
    if (csi.marker == '?') {
        if (csi.final == 'u') {
            const long flags = std::max(csi.at(0, 0, 0), 0L);
            replies_.kitty_flags = static_cast<unsigned>(flags);
        } else if (csi.final == 'c') {
            replies_.primary_device_attributes = true;
        }
        return;
    }
    if (csi.marker != 0 || csi.intermediates) return;

    const char f = csi.final;
    if (f == 'u') {
        code_event(csi.at(0, 0, 0), csi.at(0, 1), csi.fields.size() > 2 ? csi.fields[2] : std::vector<long>{},
                   bits_of_parameter(csi.at(1, 0, 1)), static_cast<int>(csi.at(1, 1, press_event)), alt, out);
        return;
    }
    if (f == 'I' && csi.fields.empty()) return;  // focus in
    if (f == 'O' && csi.fields.empty()) {
        focus_lost(out);
        return;
    }

    // rxvt's Shift with the arrows.
    if (f >= 'a' && f <= 'd' && csi.fields.empty()) {
        constexpr std::array<PcKey, 4> arrows = {PcKey::up, PcKey::down, PcKey::right, PcKey::left};
        key_event(Press::of(arrows[f - 'a'], {.shift = true, .alt = alt}), press_event, out);
        return;
    }

    if (f == '~' || f == '^' || f == '$' || f == '@') {
        tilde_key(csi, alt, out);
        return;
    }

    // CSI [1;modifier] letter; a lone number is the modifier of older
    // terminals (ESC [5D for Ctrl-Left).  R with a first number other than
    // 1 is a cursor position report, not F3.
    std::optional<PcKey> key;
    switch (f) {
    case 'A': key = PcKey::up; break;
    case 'B': key = PcKey::down; break;
    case 'C': key = PcKey::right; break;
    case 'D': key = PcKey::left; break;
    case 'H': key = PcKey::home; break;
    case 'F': key = PcKey::end; break;
    case 'Z': key = PcKey::tab; break;
    case 'E': break;  // the keypad's 5 without Num Lock: no pair, but a digit for Alt entry
    case 'P': case 'Q': case 'R': case 'S': key = function_key(f - 'P' + 1); break;
    default: return;
    }
    if (csi.fields.size() >= 2 && csi.at(0, 0, 1) != 1) return;
    if (f == 'R' && csi.fields.size() == 1) return;
    const long parameter = csi.fields.size() == 1 ? csi.at(0, 0, 1) : csi.at(1, 0, 1);
    const unsigned bits = bits_of_parameter(parameter);
    Press press{key, std::nullopt, modifiers_of_kitty(bits), bits, f == 'E' ? 5 : -1};
    press.mods.alt = press.mods.alt || alt;
    if (f == 'Z') press.mods.shift = true;  // Shift-Tab: the Shift is in the letter
    key_event(press, static_cast<int>(csi.at(1, 1, press_event)), out);
}

// CSI number ~ and rxvt's forms with ^ (Ctrl), $ (Shift) and @ (both).
void InputDecoder::tilde_key(const Csi& csi, bool alt, Out& out) {
    const long number = csi.at(0);
    const char f = csi.final;
    if (f == '~') {
        if (number == 200) {
            in_paste_ = true;
            paste_after_cr_ = false;
            return;
        }
        if (number == 201) return;
        // xterm's modifyOtherKeys: CSI 27 ; modifier ; character ~
        if (number == 27 && csi.fields.size() >= 3) {
            code_event(csi.at(2, 0, 0), -1, {}, bits_of_parameter(csi.at(1, 0, 1)), press_event, alt, out);
            return;
        }
    } else if (csi.fields.size() != 1) {
        return;
    }

    Press press;
    if (f == '~') {
        const unsigned bits = bits_of_parameter(csi.at(1, 0, 1));
        press.mods = modifiers_of_kitty(bits);
        press.reported = bits;
    } else {
        press.mods = {.shift = f != '^', .ctrl = f != '$'};
    }
    press.mods.alt = press.mods.alt || alt;

    // 23 to 34 without a modifier are Shift-F1 to Shift-F10 of the Linux
    // console, rxvt and xterm's VT220 keyboard (which is also xterm's F11
    // and F12); with a modifier they are xterm's F11 to F20, no PC key.
    constexpr std::array<int, 12> shifted_function = {1, 2, 3, 4, 0, 5, 6, 0, 7, 8, 9, 10};
    switch (number) {
    case 1: case 7: press.key = PcKey::home; break;
    case 2: press.key = PcKey::insert; break;
    case 3: press.key = PcKey::del; break;
    case 4: case 8: press.key = PcKey::end; break;
    case 5: press.key = PcKey::page_up; break;
    case 6: press.key = PcKey::page_down; break;
    case 11: case 12: case 13: case 14: case 15: press.key = function_key(static_cast<int>(number) - 10); break;
    case 17: case 18: case 19: case 20: case 21: press.key = function_key(static_cast<int>(number) - 11); break;
    case 57427: press.keypad_digit = 5; break;  // kitty's keypad 5 without Num Lock
    default:
        if (number < 23 || number > 34 || shifted_function[number - 23] == 0) return;
        if (f == '~' && csi.fields.size() >= 2) break;
        press.key = function_key(shifted_function[number - 23]);
        press.mods.shift = true;
        break;
    }
    key_event(press, static_cast<int>(csi.at(1, 1, press_event)), out);
}

// A key by its code: the kitty protocol's CSI code[:shifted] ; modifiers[:event]
// ; text u, and xterm's modifyOtherKeys with a character code.
void InputDecoder::code_event(long code, long shifted, const std::vector<long>& text, unsigned bits, int event,
                              bool alt, Out& out) {
    Modifiers mods = modifiers_of_kitty(bits);
    mods.alt = mods.alt || alt;
    Press press{std::nullopt, std::nullopt, mods, bits, -1};

    // The modifier and lock keys themselves, reported with "all keys as
    // escape codes"; followed only where their releases come too.
    if ((code >= 57441 && code <= 57454) || (code >= 57358 && code <= 57360)) {
        if (!reports_modifier_keys()) return;
    }
    if (code >= 57441 && code <= 57454) {
        constexpr std::array<std::uint8_t, 9> sides = {left_shift_key, left_ctrl_key, left_alt_key, 0, 0, 0,
                                                       right_shift_key, right_ctrl_key, right_alt_key};
        const std::uint8_t side = code - 57441 < 9 ? sides[static_cast<std::size_t>(code - 57441)] : 0;
        modifier_key(side, event, bits, out);
        return;
    }
    if (code >= 57358 && code <= 57360) {
        constexpr std::array<std::uint8_t, 3> locks = {shift::caps_lock, shift::scroll_lock, shift::num_lock};
        lock_key(locks[static_cast<std::size_t>(code - 57358)], event, bits, out);
        return;
    }

    // The keys with codes below 32 or in the private use area, the keypad
    // among them, told apart from the main keyboard.
    switch (code) {
    case 27: press.key = PcKey::esc; break;
    case 13: press.key = PcKey::enter; break;
    case 9: press.key = PcKey::tab; break;
    case 8: case 127: press.key = PcKey::backspace; break;
    case 57361: press.key = PcKey::print_screen; break;
    case 57409: press.key = PcKey::keypad_point; break;
    case 57410: press.key = PcKey::keypad_slash; break;
    case 57411: press.key = PcKey::keypad_star; break;
    case 57412: press.key = PcKey::keypad_minus; break;
    case 57413: press.key = PcKey::keypad_plus; break;
    case 57414: press.key = PcKey::keypad_enter; break;
    case 57415: press.character = '='; break;
    case 57416: press.character = ','; break;
    // Num Lock off: the cursor keys, each keeping its digit for Alt entry.
    case 57417: press.key = PcKey::left; press.keypad_digit = 4; break;
    case 57418: press.key = PcKey::right; press.keypad_digit = 6; break;
    case 57419: press.key = PcKey::up; press.keypad_digit = 8; break;
    case 57420: press.key = PcKey::down; press.keypad_digit = 2; break;
    case 57421: press.key = PcKey::page_up; press.keypad_digit = 9; break;
    case 57422: press.key = PcKey::page_down; press.keypad_digit = 3; break;
    case 57423: press.key = PcKey::home; press.keypad_digit = 7; break;
    case 57424: press.key = PcKey::end; press.keypad_digit = 1; break;
    case 57425: press.key = PcKey::insert; press.keypad_digit = 0; break;
    case 57426: press.key = PcKey::del; break;
    case 57427: press.keypad_digit = 5; break;
    default:
        if (code >= 57399 && code <= 57408) {  // KP_0 ... KP_9, Num Lock on
            press.keypad_digit = static_cast<int>(code - 57399);
            press.key = keypad_digit(press.keypad_digit);
        } else if (code >= 32 && code <= 0x10FFFF && !(code >= 57344 && code <= 63743)) {
            // A character key.  Its text is the associated text when the
            // terminal sent it, else the shifted key, else the key with
            // Shift and Caps Lock applied.
            std::vector<char32_t> characters;
            for (const long c : text)
                if (c > 0 && c <= 0x10FFFF) characters.push_back(static_cast<char32_t>(c));
            if (characters.empty()) {
                auto c = static_cast<char32_t>(code);
                if (mods.shift) c = shifted > 0 ? static_cast<char32_t>(shifted) : us_shifted(c);
                const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z';
                if ((bits & kitty_caps_lock) && (lower || upper)) c ^= 0x20;
                characters.push_back(c);
            }
            for (const char32_t c : characters) {
                press.character = cp437_from_unicode(c);
                key_event(press, event, out);
            }
            return;
        } else if (code == 0) {
            // Text with no key to it.
            for (const long c : text) {
                if (c <= 0 || c > 0x10FFFF) continue;
                press.character = cp437_from_unicode(static_cast<char32_t>(c));
                key_event(press, event, out);
            }
            return;
        }
        break;  // a key the PC does not have: it still tells the modifiers
    }
    key_event(press, event, out);
}

void InputDecoder::key_event(const Press& press, int event, Out& out) {
    if (reports_modifier_keys() && press.reported) {
        reconcile(*press.reported, 0, true);
        publish_state(out);
    }
    if (event == release_event) return;
    if (reports_modifier_keys()) {
        // Alt held and keypad digits: the BIOS builds a character code and
        // gives it when Alt is released.  Any other key ends the entry.
        const std::uint8_t held = held_of_keys(sides_);
        if (press.keypad_digit >= 0 && (held & shift::alt) && !(held & shift::ctrl)) {
            const auto digit = static_cast<unsigned>(press.keypad_digit);
            if (event == press_event) alt_keypad_code_ = (alt_keypad_code_.value_or(0) * 10 + digit) % 256;
            return;
        }
        alt_keypad_code_.reset();
    }
    emit(press, out);
}

std::optional<std::uint8_t> InputDecoder::reported_locks() const {
    if (!reports_modifier_keys()) return std::nullopt;
    return locks_;
}

void InputDecoder::emit(const Press& press, Out& out) {
    // What else is known to be held: the followed modifier keys, or the
    // console's shift state.  The console's applies to keys, not to typed
    // characters, whose text already shows what the keymap made of them.
    std::uint8_t known = 0;
    bool applies = false;
    if (reports_modifier_keys()) {
        known = held_of_keys(sides_);
        applies = true;
    } else if (console_) {
        known = *console_;
        applies = press.key.has_value() || press.mods.ctrl;
    }
    const std::uint8_t held = merge_held(known, press.mods);
    const Modifiers mods = applies ? press.mods | modifiers_of_held(known) : press.mods;
    std::optional<Key> pair;
    if (press.key) pair = bios_pair(*press.key, mods);
    else if (press.character) pair = bios_character_pair(*press.character, mods);
    if (!pair) return;
    out.push_back({KeyboardInput::Kind::key, *pair, held, reported_locks()});
}

// The groups of modifier keys the terminal's bits say are up are up; a group
// it says is down with none of its keys known down has its left key down (a
// missed press); the lock states are the terminal's.
void InputDecoder::reconcile(unsigned bits, std::uint8_t own_group, bool with_locks) {
    auto group = [this, own_group](std::uint8_t keys, std::uint8_t left, bool down) {
        if (keys & own_group) return;
        if (!down) sides_ &= static_cast<std::uint8_t>(~keys);
        else if (!(sides_ & keys)) sides_ |= left;
    };
    group(shift_keys, left_shift_key, bits & kitty_shift);
    group(ctrl_keys, left_ctrl_key, bits & kitty_ctrl);
    group(alt_keys, left_alt_key, bits & kitty_alt);
    if (with_locks) {
        locks_ &= shift::scroll_lock;  // the terminal does not report Scroll Lock
        if (bits & kitty_caps_lock) locks_ |= shift::caps_lock;
        if (bits & kitty_num_lock) locks_ |= shift::num_lock;
    }
}

void InputDecoder::modifier_key(std::uint8_t side, int event, unsigned bits, Out& out) {
    const std::uint8_t own_group = (side & shift_keys)  ? shift_keys
                                   : (side & ctrl_keys) ? ctrl_keys
                                   : (side & alt_keys)  ? alt_keys
                                                        : 0;
    reconcile(bits, own_group, true);
    if (event == release_event) sides_ &= static_cast<std::uint8_t>(~side);
    else sides_ |= side;
    publish_state(out);
    if (!(sides_ & alt_keys) && alt_keypad_code_) {
        const unsigned code = *alt_keypad_code_;
        alt_keypad_code_.reset();
        const Key character{static_cast<std::uint8_t>(code), 0x00};
        if (code != 0) out.push_back({KeyboardInput::Kind::key, character, held_of_keys(sides_), reported_locks()});
    }
}

// A lock key toggles its state when it goes down.  Its own event may show
// the lock before or after the toggle, so its lock bits are not taken.
void InputDecoder::lock_key(std::uint8_t lock, int event, unsigned bits, Out& out) {
    reconcile(bits, 0, false);
    if (event == press_event) locks_ ^= lock;
    publish_state(out);
}

void InputDecoder::publish_state(Out& out) {
    const std::uint8_t held = held_of_keys(sides_);
    if (held == published_held_ && locks_ == published_locks_) return;
    published_held_ = held;
    published_locks_ = locks_;
    out.push_back({KeyboardInput::Kind::modifiers, {}, held, locks_});
}

// The terminal reports no key releases while it is not focused: whatever
// was held is let go.
void InputDecoder::focus_lost(Out& out) {
    if (!reports_modifier_keys()) return;
    sides_ = 0;
    alt_keypad_code_.reset();
    publish_state(out);
}

}  // namespace pc::terminal
