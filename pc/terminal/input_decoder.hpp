#pragma once
// Terminal input decoded into what a PC keyboard gives: BIOS KEY-CODE-PAIRs
// (INT 16h function 00h, US keyboard) and the state of the shift keys.
//
// Understood: UTF-8 text (as CP437), the control bytes, ESC-prefixed keys as
// Alt (metaSendsEscape), the CSI and SS3 keys of xterm and its kin with their
// ;modifier parameters, the Linux console's, rxvt's (^ $ @ suffixes, ESC [a,
// ESC Oa), xterm's modifyOtherKeys (CSI 27;m;c~ and CSI c;m u), the kitty
// keyboard protocol with flags 1|2|8|16 (disambiguate, event types, all keys
// as escape codes, associated text), bracketed paste and focus reports.  Any
// other CSI, SS3, OSC, DCS, APC, PM or SOS sequence is skipped whole.
//
// Modifiers.  A key reports as held the modifiers its sequence names (a
// ;modifier parameter, an ESC prefix, a control byte, an rxvt suffix).  On
// the Linux console the front end adds the real shift state with
// set_console_modifiers.  Only a terminal speaking the kitty protocol with
// event types and "all keys as escape codes" reports the modifier keys
// themselves (reports_modifier_keys); from it
// the decoder keeps the held modifiers (left and right Shift apart) and the
// lock states, and emits a Kind::modifiers input whenever they change; there
// Alt with keypad digits also types a character code, as on a PC.
//
// A key combination INT 16h function 00h has no code for gives the key's
// pair without the modifier (see key_codes.hpp).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pc/keyboard.hpp"

namespace pc::terminal {

struct KeyboardInput {
    enum class Kind { key, modifiers };
    Kind kind = Kind::key;
    Key key{};  // kind key: the BIOS pair
    // pc::shift right_shift|left_shift|ctrl|alt: held with this key (kind
    // key), or now held (kind modifiers).
    std::uint8_t held = 0;
    // pc::shift caps_lock|num_lock|scroll_lock, when the terminal reports them.
    std::optional<std::uint8_t> locks;
    bool operator==(const KeyboardInput&) const = default;
};

// What the terminal answered to the front end's queries.
struct TerminalReplies {
    // CSI ? flags u: the terminal speaks the kitty keyboard protocol.
    std::optional<unsigned> kitty_flags;
    // CSI ? ... c, the primary device attributes.  Asked after the kitty
    // query, its answer without a kitty answer before it means no support.
    bool primary_device_attributes = false;
    // DCS 1 + r 626365 ST (or 0 + r): xterm's answer to the query for the
    // terminfo capability "bce", whether the terminal erases in the current
    // background colour.
    std::optional<bool> background_colour_erase;
    // DCS > | name ST: the terminal's name and version (XTVERSION).
    std::optional<std::string> terminal_version;
};

// The pc::shift bits of the Linux console's shift state (TIOCLINUX subcode
// 6, the kernel's KG_ bits): Shift, Ctrl, Alt, and AltGr as Alt (the US
// console keymap makes the right Alt key AltGr; on a PC it is Alt).  Shift
// is the left one unless the keymap tells left and right apart.
std::uint8_t bios_shift_from_kernel(std::uint8_t kernel_shift_state);

namespace detail {
struct Press;
struct ControlSequence;
}  // namespace detail

class InputDecoder {
public:
    // Bytes as they arrive from the terminal, in any split; complete input
    // is appended to out.
    void feed(std::span<const std::uint8_t> bytes, std::vector<KeyboardInput>& out);

    // No further byte came within the escape timeout: a lone ESC is the Esc
    // key; an incomplete sequence is read as the keys its bytes would be on
    // their own (ESC [ is Alt-[); a partial UTF-8 character is dropped.
    void timeout(std::vector<KeyboardInput>& out);

    // Something is held back waiting for more: bytes that may begin a
    // sequence, or an unfinished paste.  Call timeout() when no byte follows
    // within the escape timeout.
    bool pending() const;

    // The console's shift state as the kernel keeps it, read before feeding;
    // keys whose bytes do not show the modifiers take them from here.
    void set_console_modifiers(std::optional<std::uint8_t> kernel_shift_state);

    const TerminalReplies& replies() const { return replies_; }

    // The terminal reports the modifier keys on their own, their releases
    // included: it answered the kitty protocol query with event types (2)
    // and all keys as escape codes (8).  Until then, and without them, a
    // modifier counts as held only with the key it came with.
    bool reports_modifier_keys() const;

private:
    using Press = detail::Press;
    using Csi = detail::ControlSequence;
    using Out = std::vector<KeyboardInput>;
    using Bytes = std::span<const std::uint8_t>;

    // Framing: each returns the bytes it used, 0 when it needs more.
    void run(bool at_timeout, Out& out);
    std::size_t decode_one(Bytes bytes, bool at_timeout, Out& out);
    std::size_t decode_escape(Bytes bytes, bool at_timeout, Out& out);
    std::size_t decode_csi(Bytes bytes, bool alt, bool at_timeout, Out& out);
    std::size_t decode_ss3(Bytes bytes, bool alt, bool at_timeout, Out& out);
    std::size_t decode_string(Bytes bytes, bool at_timeout, Out& out);
    void device_control_reply(Bytes text);
    std::size_t skip_string(Bytes bytes, bool at_timeout, Out& out);
    std::size_t skip_csi(Bytes bytes, bool at_timeout, Out& out);
    std::size_t decode_paste(Bytes bytes, bool at_timeout, Out& out);
    std::size_t literal_prefix(Bytes bytes, Out& out);

    // Meaning.
    void interpret_csi(const Csi& csi, bool alt, Out& out);
    void tilde_key(const Csi& csi, bool alt, Out& out);
    void code_event(long code, long shifted, const std::vector<long>& text, unsigned bits, int event, bool alt,
                    Out& out);
    void key_event(const Press& press, int event, Out& out);
    void emit(const Press& press, Out& out);
    std::optional<std::uint8_t> reported_locks() const;

    // The kitty protocol's modifier and lock keys.
    void modifier_key(std::uint8_t side, int event, unsigned bits, Out& out);
    void lock_key(std::uint8_t lock, int event, unsigned bits, Out& out);
    void reconcile(unsigned bits, std::uint8_t own_group, bool with_locks);
    void publish_state(Out& out);
    void focus_lost(Out& out);

    std::vector<std::uint8_t> buffer_;
    bool in_paste_ = false;
    bool paste_after_cr_ = false;
    bool skipping_string_ = false;  // a string too long to hold, dropped as it comes
    bool skipping_csi_ = false;     // likewise a control sequence
    std::optional<std::uint8_t> console_;  // pc::shift bits
    TerminalReplies replies_;

    // Followed while the terminal reports the modifier keys themselves.
    std::uint8_t sides_ = 0;        // which of the six Shift, Ctrl and Alt keys are down
    std::uint8_t locks_ = 0;        // pc::shift lock bits
    std::uint8_t published_held_ = 0;
    std::uint8_t published_locks_ = 0;
    std::optional<unsigned> alt_keypad_code_;  // a character code being entered with Alt and keypad digits
};

}  // namespace pc::terminal
