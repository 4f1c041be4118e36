// The terminal input decoder: one table of what each family of terminals
// sends and the keys (BIOS KEY-CODE-PAIRs) and shift state a PC keyboard
// gives for it, fed whole and in every split; the escape timeout; and input
// that is broken off, unknown or random.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "pc/keyboard.hpp"
#include "pc/terminal/input_decoder.hpp"
#include "tests/harness/key_script.hpp"

namespace pc::terminal {

// Failure messages name keys as key scripts do.
void PrintTo(const KeyboardInput& input, std::ostream* os) {
    char bits[40];
    std::snprintf(bits, sizeof bits, " held %02X", input.held);
    if (input.kind == KeyboardInput::Kind::modifiers)
        *os << "modifiers";
    else
        *os << harness::key_name(input.key);
    *os << bits;
    if (input.locks) {
        std::snprintf(bits, sizeof bits, " locks %02X", *input.locks);
        *os << bits;
    }
}

}  // namespace pc::terminal

namespace {

using namespace std::string_literals;
using pc::terminal::InputDecoder;
using pc::terminal::KeyboardInput;
using Inputs = std::vector<KeyboardInput>;

constexpr std::uint8_t LS = pc::shift::left_shift;
constexpr std::uint8_t RS = pc::shift::right_shift;
constexpr std::uint8_t CTRL = pc::shift::ctrl;
constexpr std::uint8_t ALT = pc::shift::alt;
constexpr std::uint8_t CAPS = pc::shift::caps_lock;
constexpr std::uint8_t NUM = pc::shift::num_lock;
constexpr std::uint8_t SCROLL = pc::shift::scroll_lock;

// The kernel's shift-state bits (KG_SHIFT, KG_ALTGR, KG_CTRL, KG_ALT, KG_SHIFTR).
constexpr std::uint8_t KG_SHIFT = 0x01, KG_ALTGR = 0x02, KG_CTRL = 0x04, KG_ALT = 0x08, KG_SHIFTR = 0x20;

// The keys of a key script, nothing held.
Inputs keys(std::string_view script) {
    Inputs inputs;
    for (const pc::ScriptEvent& e : harness::parse_key_script(script)) {
        EXPECT_EQ(e.kind, pc::ScriptEvent::Kind::key) << script;
        inputs.push_back({KeyboardInput::Kind::key, e.key, 0, std::nullopt});
    }
    return inputs;
}

// One key with the modifiers its sequence reports held.
KeyboardInput key(std::string_view token, std::uint8_t held = 0) {
    const Inputs one = keys(token);
    EXPECT_EQ(one.size(), 1u) << token;
    KeyboardInput input = one.empty() ? KeyboardInput{} : one.front();
    input.held = held;
    return input;
}

// A key from a terminal whose modifier and lock keys the decoder follows.
KeyboardInput followed(std::string_view token, std::uint8_t held, std::uint8_t locks) {
    KeyboardInput input = key(token, held);
    input.locks = locks;
    return input;
}

// The shift state changed.
KeyboardInput state(std::uint8_t held, std::uint8_t locks = 0) {
    return {KeyboardInput::Kind::modifiers, {}, held, locks};
}

Inputs operator+(Inputs a, const Inputs& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The kitty protocol as the front end asks for it: its answer to the flags
// query first, then the keys.
std::string kitty(std::string_view keys) { return "\033[?27u" + std::string(keys); }

struct Case {
    std::string terminal;
    std::string what;
    std::string bytes;
    Inputs expected;
    std::optional<std::uint8_t> console = std::nullopt;  // the kernel's shift state, on the Linux console
};

// xterm's Shift, Ctrl and Alt with every function key.
Case xterm_function_keys() {
    Case c{"xterm", "Shift, Ctrl and Alt with F1 to F10", "", {}};
    const char* codes[] = {"P", "Q", "R", "S", "15~", "17~", "18~", "19~", "20~", "21~"};
    const struct {
        const char* name;
        char parameter;
        std::uint8_t held;
    } modifiers[] = {{"Shift-", '2', LS}, {"Ctrl-", '5', CTRL}, {"Alt-", '3', ALT}};
    for (const auto& m : modifiers) {
        for (int n = 1; n <= 10; ++n) {
            const std::string code = codes[n - 1];
            c.bytes += n <= 4 ? "\033[1;"s + m.parameter + code : "\033[" + code.substr(0, 2) + ";" + m.parameter + "~";
            c.expected.push_back(key(m.name + "F"s + std::to_string(n), m.held));
        }
    }
    return c;
}

std::vector<Case> cases() {
    std::vector<Case> t = {
        // Text and the control bytes, the same from every terminal.
        {"text", "ASCII on its US keys", "aZ1!~ ", keys(R"("aZ1!~ ")")},
        {"text", "UTF-8 as CP437 with scan code 00h", "é½│", keys("0x82 0xAB 0xB3")},
        {"text", "a character CP437 lacks is ignored", "€x", keys(R"("x")")},
        {"text", "Enter, DEL as Backspace, Tab", "\r\177\t", keys("Enter Backspace Tab")},
        {"text", "control bytes are Ctrl with their letter; 08h is Ctrl-H", "\001\010\012\032",
         {key("Ctrl-A", CTRL), key("Ctrl-H", CTRL), key("Ctrl-J", CTRL), key("Ctrl-Z", CTRL)}},
        {"text", "control bytes of punctuation keys", "\000\034\035\036\037"s,
         {key("0x00/0x03", CTRL), key("0x1C/0x2B", CTRL), key("0x1D/0x1B", CTRL), key("0x1E/0x07", CTRL),
          key("0x1F/0x0C", CTRL)}},

        // xterm and its kin: VTE, Konsole, WezTerm, foot; tmux passes these on.
        {"xterm", "arrows, normal and application mode", "\033[A\033[B\033[C\033[D\033OA\033OB\033OC\033OD",
         keys("Up Down Right Left Up Down Right Left")},
        {"xterm", "Home and End, both modes", "\033[H\033[F\033OH\033OF", keys("Home End Home End")},
        {"xterm", "Ins, Del, PgUp, PgDn", "\033[2~\033[3~\033[5~\033[6~", keys("Ins Del PgUp PgDn")},
        {"xterm", "F1 to F10", "\033OP\033OQ\033OR\033OS\033[15~\033[17~\033[18~\033[19~\033[20~\033[21~",
         keys("F1 F2 F3 F4 F5 F6 F7 F8 F9 F10")},
        xterm_function_keys(),
        {"xterm", "Ctrl with the cursor keys", "\033[1;5D\033[1;5C\033[1;5H\033[1;5F\033[5;5~\033[6;5~",
         {key("Ctrl-Left", CTRL), key("Ctrl-Right", CTRL), key("Ctrl-Home", CTRL), key("Ctrl-End", CTRL),
          key("Ctrl-PgUp", CTRL), key("Ctrl-PgDn", CTRL)}},
        {"xterm", "Shift-Tab", "\033[Z", {key("Shift-Tab", LS)}},
        {"xterm", "a modifier the BIOS has no code for is dropped, Alt before Ctrl before Shift",
         "\033[1;5A\033[1;2B\033[3;5~\033[1;6P\033[1;7P\033[1;4D\033[1;9P",
         {key("Up", CTRL), key("Down", LS), key("Del", CTRL), key("Ctrl-F1", LS | CTRL), key("Alt-F1", CTRL | ALT),
          key("Left", LS | ALT), key("F1")}},
        {"xterm", "the modifier without the 1 of older terminals", "\033[5D\033O2P\033O1;5R",
         {key("Ctrl-Left", CTRL), key("Shift-F1", LS), key("Ctrl-F3", CTRL)}},
        {"xterm", "metaSendsEscape: ESC and a letter is Alt", "\033a\033Z", {key("Alt-A", ALT), key("Alt-Z", ALT)}},
        {"xterm", "Alt with the top row", "\0331\0330\033-\033=",
         {key("0x00/0x78", ALT), key("0x00/0x81", ALT), key("0x00/0x82", ALT), key("0x00/0x83", ALT)}},
        {"xterm", "Alt with keys that have no Alt code", "\033;\033\177\033\r\033\001\033é",
         {key(R"(";")", ALT), key("Backspace", ALT), key("Enter", ALT), key("Alt-A", CTRL | ALT), key("0x82", ALT)}},
        {"xterm", "the keypad in application mode",
         "\033Op\033Oq\033Or\033Os\033Ot\033Ou\033Ov\033Ow\033Ox\033Oy\033On\033Oj\033Om\033Ok\033Oo\033OM",
         keys("KP0 KP1 KP2 KP3 KP4 KP5 KP6 KP7 KP8 KP9 KP. KP* KP- KP+ KP/ KP-Enter")},

        // The Linux console; screen sends the same Home and End.
        {"linux", "F1 to F5", "\033[[A\033[[B\033[[C\033[[D\033[[E", keys("F1 F2 F3 F4 F5")},
        {"linux", "Home and End, as screen sends them too", "\033[1~\033[4~", keys("Home End")},
        {"linux", "Shift-F1 to Shift-F10 as F11 to F20",
         "\033[23~\033[24~\033[25~\033[26~\033[28~\033[29~\033[31~\033[32~\033[33~\033[34~",
         {key("Shift-F1", LS), key("Shift-F2", LS), key("Shift-F3", LS), key("Shift-F4", LS), key("Shift-F5", LS),
          key("Shift-F6", LS), key("Shift-F7", LS), key("Shift-F8", LS), key("Shift-F9", LS), key("Shift-F10", LS)}},
        {"linux", "the keypad's 5 without Num Lock gives nothing", "\033[Gx", keys(R"("x")")},
        {"linux", "Ctrl from the kernel's shift state", "\033[D\033[C\033[[A\033[21~\033[1~\033[4~\033[5~\033[6~\r\177",
         {key("Ctrl-Left", CTRL), key("Ctrl-Right", CTRL), key("Ctrl-F1", CTRL), key("Ctrl-F10", CTRL),
          key("Ctrl-Home", CTRL), key("Ctrl-End", CTRL), key("Ctrl-PgUp", CTRL), key("Ctrl-PgDn", CTRL),
          key("Ctrl-Enter", CTRL), key("Ctrl-Backspace", CTRL)},
         KG_CTRL},
        {"linux", "Shift: Meta_Tab is Shift-Tab; typed text stays as the keymap made it", "\033\tA\033[[A",
         {key("Shift-Tab", LS | ALT), key(R"("A")", LS), key("Shift-F1", LS)}, KG_SHIFT},
        {"linux", "Ctrl and Shift with Shift-F1 is Ctrl-F1", "\033[23~", {key("Ctrl-F1", LS | CTRL)},
         KG_SHIFT | KG_CTRL},
        {"linux", "the right Shift where the keymap tells it", "\033[[B", {key("Shift-F2", RS)}, KG_SHIFT | KG_SHIFTR},
        {"linux", "Alt sends ESC; AltGr counts as Alt", "\033xy", {key("Alt-X", ALT), key(R"("y")", ALT)},
         KG_ALT | KG_ALTGR},

        // rxvt and urxvt.
        {"rxvt", "F1 to F5", "\033[11~\033[12~\033[13~\033[14~\033[15~", keys("F1 F2 F3 F4 F5")},
        {"rxvt", "Ctrl-F by ^, Ctrl-Shift-F is Ctrl-F", "\033[11^\033[21^\033[23^",
         {key("Ctrl-F1", CTRL), key("Ctrl-F10", CTRL), key("Ctrl-F1", LS | CTRL)}},
        {"rxvt", "Shift by $, Ctrl by ^, both by @ on the editing keys",
         "\033[7~\033[8~\033[2$\033[3^\033[7^\033[8^\033[5^\033[6^\033[3@",
         {key("Home"), key("End"), key("Ins", LS), key("Del", CTRL), key("Ctrl-Home", CTRL), key("Ctrl-End", CTRL),
          key("Ctrl-PgUp", CTRL), key("Ctrl-PgDn", CTRL), key("Del", LS | CTRL)}},
        {"rxvt", "Shift-arrows ESC [a, Ctrl-arrows ESC Oa", "\033[a\033[d\033Oa\033Od\033Oc",
         {key("Up", LS), key("Left", LS), key("Up", CTRL), key("Ctrl-Left", CTRL), key("Ctrl-Right", CTRL)}},
        {"rxvt", "Meta: ESC before a key's sequence", "\033\033[A\033\033[11~\033\033OP",
         {key("Up", ALT), key("Alt-F1", ALT), key("Alt-F1", ALT)}},

        // tmux and screen pass the focus reports and bracketed paste on.
        {"tmux", "focus reports are no keys", "\033[I\033[Oz", keys(R"("z")")},
        {"tmux", "pasted text is text, its escape sequences too", "\033[200~hé\r\nx\ty\033[A\033[201~\033[B",
         keys(R"("h" 0x82 Enter "x" Tab "y[A" Down)")},
        {"tmux", "pasted line ends: LF alone, CR LF once", "\033[200~a\nb\r\n\033[201~",
         keys(R"("a" Enter "b" Enter)")},

        // xterm's modifyOtherKeys, and its formatOtherKeys=1 form.
        {"modifyOtherKeys", "CSI 27 ; modifier ; code ~",
         "\033[27;5;13~\033[27;5;127~\033[27;5;9~\033[27;6;65~\033[27;3;97~\033[27;5;50~\033[27;2;13~",
         {key("Ctrl-Enter", CTRL), key("Ctrl-Backspace", CTRL), key("Tab", CTRL), key("Ctrl-A", LS | CTRL),
          key("Alt-A", ALT), key("0x00/0x03", CTRL), key("Enter", LS)}},
        {"modifyOtherKeys", "CSI code ; modifier u tells Ctrl-I, Ctrl-M, Ctrl-H apart",
         "\033[13;5u\033[105;5u\033[109;5u\033[104;5u",
         {key("Ctrl-Enter", CTRL), key("Ctrl-I", CTRL), key("Ctrl-M", CTRL), key("Ctrl-H", CTRL)}},

        // The kitty keyboard protocol.
        {"kitty", "disambiguate only: keys as CSI u, no modifier keys", "\033[?1u\033[27u\033[99;5u\033[1;5P",
         {key("Esc"), key("Ctrl-C", CTRL), key("Ctrl-F1", CTRL)}},
        {"kitty", "all keys as escape codes without event types: modifier keys are not followed",
         "\033[?9u\033[57442;5u\033[99;5u\033[97u", {key("Ctrl-C", CTRL), key(R"("a")")}},
        {"kitty", "modifier keys before any answer to the flags query are not followed",
         "\033[57441;2u\033[97;2;65u\033[97u", {key(R"("A")", LS), key(R"("a")")}},
        {"kitty", "a text key's press with its text; its release gives nothing", kitty("\033[97;;97u\033[97;1:3u"),
         {followed(R"("a")", 0, 0)}},
        {"kitty", "left Shift held, a shifted key, released",
         kitty("\033[57441;2u\033[97;2;65u\033[97;2:3u\033[57441;1:3u"),
         {state(LS), followed(R"("A")", LS, 0), state(0)}},
        {"kitty", "right Shift told apart", kitty("\033[57447;2u\033[49;2;33u\033[57447;1:3u"),
         {state(RS), followed(R"("!")", RS, 0), state(0)}},
        {"kitty", "both Shifts, released one by one",
         kitty("\033[57441;2u\033[57447;2u\033[57441;2:3u\033[57447;1:3u"),
         {state(LS), state(LS | RS), state(RS), state(0)}},
        {"kitty", "left Ctrl and Alt held and let go",
         kitty("\033[57442;5u\033[57443;7u\033[57443;5:3u\033[57442;1:3u"),
         {state(CTRL), state(CTRL | ALT), state(CTRL), state(0)}},
        {"kitty", "right Ctrl and Alt", kitty("\033[57448;5u\033[57449;7u\033[57448;3:3u\033[57449;1:3u"),
         {state(CTRL), state(CTRL | ALT), state(ALT), state(0)}},
        {"kitty", "a held modifier's repeats change nothing", kitty("\033[57442;5u\033[57442;5:2u\033[57442;5:2u"),
         {state(CTRL)}},
        {"kitty", "Ctrl keys",
         kitty("\033[57442;5u\033[99;5u\033[1;5R\033[127;5u\033[13;5u\033[57361;5u\033[57442;1:3u"),
         {state(CTRL), followed("Ctrl-C", CTRL, 0), followed("Ctrl-F3", CTRL, 0), followed("Ctrl-Backspace", CTRL, 0),
          followed("Ctrl-Enter", CTRL, 0), followed("Ctrl-PrtSc", CTRL, 0), state(0)}},
        {"kitty", "Alt keys", kitty("\033[57443;3u\033[97;3u\033[49;3u\033[1;3P\033[57443;1:3u"),
         {state(ALT), followed("Alt-A", ALT, 0), followed("0x00/0x78", ALT, 0), followed("Alt-F1", ALT, 0), state(0)}},
        {"kitty", "Shift keys; text from the key code where none is sent",
         kitty("\033[57441;2u\033[9;2u\033[1;2Q\033[47;2u\033[49:33;2u\033[57441;1:3u"),
         {state(LS), followed("Shift-Tab", LS, 0), followed("Shift-F2", LS, 0), followed(R"("?")", LS, 0),
          followed(R"("!")", LS, 0), state(0)}},
        {"kitty", "unmodified functional keys, a repeat is a key again",
         kitty("\033[P\033[13~\033[27u\033[13u\033[9u\033[127u\033[2~\033[1;1:2A\033[57361u"),
         {followed("F1", 0, 0), followed("F3", 0, 0), followed("Esc", 0, 0), followed("Enter", 0, 0),
          followed("Tab", 0, 0), followed("Backspace", 0, 0), followed("Ins", 0, 0), followed("Up", 0, 0)}},
        {"kitty", "Caps Lock toggles; later keys carry the lock",
         kitty("\033[57358u\033[57358;65:3u\033[97;65;65u\033[57358;65u"),
         {state(0, CAPS), followed(R"("A")", 0, CAPS), state(0, 0)}},
        {"kitty", "Caps Lock applied to a key sent without text", kitty("\033[57358u\033[98;65u"),
         {state(0, CAPS), followed(R"("B")", 0, CAPS)}},
        {"kitty", "Num Lock and Scroll Lock", kitty("\033[57360u\033[57359u\033[57359u"),
         {state(0, NUM), state(0, NUM | SCROLL), state(0, NUM)}},
        {"kitty", "the keypad with Num Lock on",
         kitty("\033[57399;129u\033[57400;129u\033[57401;129u\033[57402;129u\033[57403;129u\033[57404;129u"
               "\033[57405;129u\033[57406;129u\033[57407;129u\033[57408;129u\033[57409;129u\033[57411;129u"
               "\033[57412;129u\033[57413;129u\033[57410;129u\033[57414;129u"),
         Inputs{state(0, NUM)} + [] {
             Inputs k = keys("KP0 KP1 KP2 KP3 KP4 KP5 KP6 KP7 KP8 KP9 KP. KP* KP- KP+ KP/ KP-Enter");
             for (KeyboardInput& i : k) i.locks = NUM;
             return k;
         }()},
        {"kitty", "the keypad with Num Lock off is the cursor keys",
         kitty("\033[57423u\033[57419u\033[57421u\033[57417u\033[57418u\033[57424u\033[57420u\033[57422u\033[57425u"
               "\033[57426u\033[57427u\033[E"),
         [] {
             Inputs k = keys("Home Up PgUp Left Right End Down PgDn Ins Del");
             for (KeyboardInput& i : k) i.locks = 0;
             return k;
         }()},
        {"kitty", "Alt and keypad digits type a character code when Alt is let go",
         kitty("\033[57443;131u\033[57400;131u\033[57406;131u\033[57408;131u\033[57443;129:3u"),
         {state(ALT, NUM), state(0, NUM), followed("0xB3", 0, NUM)}},
        {"kitty", "the text sent for a key of another layout", kitty("\033[97;;229u"), {followed("0x86", 0, 0)}},
        {"kitty", "a missed release: the next key's modifiers count", kitty("\033[57442;5u\033[97;;97u"),
         {state(CTRL), state(0), followed(R"("a")", 0, 0)}},
        {"kitty", "focus lost lets go of the held keys", kitty("\033[57442;5u\033[O"), {state(CTRL), state(0)}},
        {"kitty", "Super is no PC modifier", kitty("\033[57444;9u\033[97;9;97u\033[57444;1:3u"),
         {followed(R"("a")", 0, 0)}},

        // Replies and sequences that are no keys, skipped whole.
        {"unknown", "unknown CSI sequences and replies",
         "\033[99~\033[?1u\033[?62;22c\033[>1;10;0c\033[<0;10;5M\033[12;40R\033[1 q\033OZz", keys(R"("z")")},
        {"unknown", "OSC, DCS and APC strings to BEL or ST",
         "\033]11;rgb:0000/0000/0000\007\033]10;?\033\\\033P1$r0m\033\\\033_Gi=1\033\\z", keys(R"("z")")},
        {"unknown", "a sequence broken off by the next key", "\033[1;5\033[B\033[12\r\033]0;title\033[C",
         keys("Down Enter Right")},
        {"unknown", "UTF-8 errors are dropped", "\300\257a\303b\355\240\200c", keys(R"("abc")")},
        {"unknown", "a control sequence too long to hold", "\033[" + std::string(300, '1') + "uz", keys(R"("z")")},
        {"unknown", "a string too long to hold", "\033]" + std::string(5000, 'x') + "\007z", keys(R"("z")")},

        // What an escape timeout leaves.
        {"timeout", "a lone ESC is Esc", "\033", keys("Esc")},
        {"timeout", "ESC ESC is Esc twice", "\033\033", keys("Esc Esc")},
        {"timeout", "an introducer alone is Alt with its key", "\033[\033O\033P",
         {key(R"("[")", ALT), key("Alt-O", ALT), key("Alt-P", ALT)}},
        {"timeout", "an unfinished sequence is its keys", "\033[1;",
         {key(R"("[")", ALT), key(R"("1")"), key(R"(";")")}},
        {"timeout", "a partial UTF-8 character is dropped", "a\303", keys(R"("a")")},
    };
    return t;
}

const std::vector<Case>& table() {
    static const std::vector<Case> t = cases();
    return t;
}

Inputs decode(const Case& c, const std::vector<std::size_t>& cuts) {
    InputDecoder decoder;
    decoder.set_console_modifiers(c.console);
    Inputs out;
    std::size_t from = 0;
    const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    for (const std::size_t cut : cuts) {
        decoder.feed({data + from, cut - from}, out);
        from = cut;
    }
    decoder.feed({data + from, c.bytes.size() - from}, out);
    decoder.timeout(out);
    EXPECT_FALSE(decoder.pending());
    return out;
}

class InputDecoderTable : public ::testing::TestWithParam<std::size_t> {
protected:
    const Case& row() const { return table()[GetParam()]; }
};

TEST_P(InputDecoderTable, DecodesWhole) {
    EXPECT_EQ(decode(row(), {}), row().expected) << row().terminal << ": " << row().what;
}

TEST_P(InputDecoderTable, DecodesTheSameInEverySplit) {
    const Case& c = row();
    std::vector<std::size_t> every_byte;
    for (std::size_t i = 1; i < c.bytes.size(); ++i) every_byte.push_back(i);
    ASSERT_EQ(decode(c, every_byte), c.expected) << c.terminal << ": " << c.what << ", byte by byte";
    for (std::size_t i = 1; i < c.bytes.size(); ++i)
        ASSERT_EQ(decode(c, {i}), c.expected) << c.terminal << ": " << c.what << ", split after byte " << i;
}

INSTANTIATE_TEST_SUITE_P(Terminals, InputDecoderTable, ::testing::Range<std::size_t>(0, table().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name = table()[info.param].terminal + "_" + std::to_string(info.param);
                             auto odd = [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); };
                             std::ranges::replace_if(name, odd, '_');
                             return name;
                         });

// The 64 keys the menu generator names: each is decodable from some terminal.
TEST(InputDecoderTableCoverage, EveryNamedKeyOfTheMenuGenerator) {
    std::string names = "Ins Del Home End PgUp PgDn Up Down Left Right Ctrl-Home Ctrl-End Ctrl-PgUp Ctrl-PgDn "
                        "Ctrl-PrtSc Ctrl-Left Ctrl-Right Esc Tab Backspace Enter Shift-Tab Ctrl-Backspace Ctrl-Enter";
    for (const char* prefix : {"", "Shift-", "Alt-", "Ctrl-"})
        for (int n = 1; n <= 10; ++n) names += " "s + prefix + "F" + std::to_string(n);
    const Inputs named = keys(names);
    ASSERT_EQ(named.size(), 64u);
    for (const KeyboardInput& wanted : named) {
        const bool decoded = std::ranges::any_of(table(), [&wanted](const Case& c) {
            return std::ranges::any_of(c.expected, [&wanted](const KeyboardInput& i) {
                return i.kind == KeyboardInput::Kind::key && i.key == wanted.key;
            });
        });
        EXPECT_TRUE(decoded) << harness::key_name(wanted.key) << " is decoded by no row of the table";
    }
}

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(InputDecoderTimeout, HoldsWhatMayBeginASequenceUntilTheTimeout) {
    InputDecoder decoder;
    Inputs out;
    decoder.feed(bytes_of("\033"), out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(decoder.pending());
    decoder.feed(bytes_of("[1;5"), out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(decoder.pending());
    decoder.feed(bytes_of("D\033"), out);
    EXPECT_EQ(out, Inputs{key("Ctrl-Left", CTRL)});
    EXPECT_TRUE(decoder.pending());
    decoder.timeout(out);
    EXPECT_EQ(out, (Inputs{key("Ctrl-Left", CTRL), key("Esc")}));
    EXPECT_FALSE(decoder.pending());
}

TEST(InputDecoderTimeout, APasteWithoutItsEndMarkerEndsAtTheTimeout) {
    InputDecoder decoder;
    Inputs out;
    decoder.feed(bytes_of("\033[200~ab"), out);
    EXPECT_EQ(out, keys(R"("ab")"));
    EXPECT_TRUE(decoder.pending());
    decoder.timeout(out);
    EXPECT_FALSE(decoder.pending());
    decoder.feed(bytes_of("\033[A"), out);
    EXPECT_EQ(out.back(), key("Up"));
}

TEST(InputDecoderReplies, TellWhetherTheTerminalSpeaksTheKittyProtocol) {
    InputDecoder decoder;
    Inputs out;
    EXPECT_FALSE(decoder.replies().kitty_flags);
    EXPECT_FALSE(decoder.replies().primary_device_attributes);
    decoder.feed(bytes_of("\033[?62;22c"), out);
    EXPECT_TRUE(decoder.replies().primary_device_attributes);
    EXPECT_FALSE(decoder.replies().kitty_flags);
    EXPECT_FALSE(decoder.reports_modifier_keys());
    decoder.feed(bytes_of("\033[?9u"), out);  // all keys as escape codes, no event types
    EXPECT_FALSE(decoder.reports_modifier_keys());
    decoder.feed(bytes_of("\033[?27u"), out);
    EXPECT_EQ(decoder.replies().kitty_flags, 27u);
    EXPECT_TRUE(decoder.reports_modifier_keys());
    EXPECT_TRUE(out.empty());
}

// Whether the terminal erases in the background colour: its answer to the
// question for "bce", and the name it gives.  Other strings tell nothing.
TEST(InputDecoderReplies, TellWhetherTheTerminalErasesInTheBackgroundColour) {
    struct Case {
        const char* bytes;
        std::optional<bool> erase;
        std::optional<std::string> version;
    };
    const Case cases[] = {
        {"\033P1+r626365\033\\", true, std::nullopt},
        {"\033P0+r626365\033\\", false, std::nullopt},
        {"\033P1+r636f6c6f7273=323536\033\\", std::nullopt, std::nullopt},  // another capability
        {"\033P>|tmux 3.3a\033\\", std::nullopt, "tmux 3.3a"},
        {"\033P>|XTerm(390)\033\\\033P1+r626365\033\\", true, "XTerm(390)"},
        {"\033P1+r626365\007", std::nullopt, std::nullopt},  // ended by BEL: not an answer to this question
        {"\033]1+r626365\033\\", std::nullopt, std::nullopt},  // an OSC
    };
    for (const auto& c : cases) {
        InputDecoder decoder;
        Inputs out;
        decoder.feed(bytes_of(c.bytes), out);
        EXPECT_EQ(decoder.replies().background_colour_erase, c.erase) << c.bytes;
        EXPECT_EQ(decoder.replies().terminal_version, c.version) << c.bytes;
        EXPECT_TRUE(out.empty()) << c.bytes;
    }
}

// A key after any prefix of a row's bytes still arrives: whatever the prefix
// began is broken off by it, not allowed to swallow it.
TEST(InputDecoderRobustness, ATruncatedSequenceNeverSwallowsTheNextKey) {
    const pc::Key down{0x00, 0x50};
    for (const Case& c : table()) {
        if (c.bytes.find("\033[200~") != std::string::npos) continue;  // a paste takes the key as text
        for (std::size_t length = 1; length < c.bytes.size(); ++length) {
            InputDecoder decoder;
            decoder.set_console_modifiers(c.console);
            Inputs out;
            decoder.feed(bytes_of(std::string_view(c.bytes).substr(0, length)), out);
            decoder.feed(bytes_of("\033[B"), out);
            ASSERT_FALSE(out.empty()) << c.what << ", first " << length << " bytes";
            EXPECT_EQ(out.back().kind, KeyboardInput::Kind::key) << c.what << ", first " << length << " bytes";
            EXPECT_EQ(out.back().key, down) << c.what << ", first " << length << " bytes";
            EXPECT_FALSE(decoder.pending()) << c.what << ", first " << length << " bytes";
        }
    }
}

// Random bytes rich in the bytes of sequences, in random splits: no pair of
// two zero bytes (which means "no key"), nothing held after the timeout,
// and the decoder reads the next key.
TEST(InputDecoderRobustness, RandomInputLeavesTheDecoderReadingKeys) {
    const std::string alphabet =
        "\033\033\033[[[O]P_^\\;;::0123456789~^$@uABCDPZ?<>aq \007\r\t\177\303\342\200\277\377";
    std::mt19937 random(20240611);
    const pc::Key down{0x00, 0x50};
    for (int round = 0; round < 3000; ++round) {
        std::string junk(random() % 40, '\0');
        for (char& ch : junk) ch = alphabet[random() % alphabet.size()];
        InputDecoder decoder;
        Inputs out;
        for (std::size_t from = 0; from < junk.size();) {
            const std::size_t n = 1 + random() % (junk.size() - from);
            decoder.feed(bytes_of(std::string_view(junk).substr(from, n)), out);
            from += n;
        }
        decoder.timeout(out);
        ASSERT_FALSE(decoder.pending()) << testing::PrintToString(junk);
        decoder.feed(bytes_of("\033[B"), out);
        ASSERT_FALSE(out.empty()) << testing::PrintToString(junk);
        EXPECT_EQ(out.back().key, down) << testing::PrintToString(junk);
        for (const KeyboardInput& input : out) {
            if (input.kind == KeyboardInput::Kind::key) {
                EXPECT_NE(input.key, (pc::Key{0, 0})) << testing::PrintToString(junk);
            }
        }
    }
}

}  // namespace
