/*
 * Checks the script parser against literal key pairs, then key_name against the parser, then a
 * session against the shared machine. The expected values are written out here, so a slip in the
 * parser's tables cannot confirm itself. The session tests drive pc::machine() directly, and since
 * it is shared with other tests they put stray keys into it on purpose and leave none behind.
 */
#include "tests/harness/key_script.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "pc/machine.hpp"
#include "tests/harness/headless_session.hpp"

namespace {

using harness::key_name;
using harness::parse_key_script;
using pc::Key;
using pc::ScriptEvent;

// A script token with the pair it must yield, used alone and as part of one long script.
struct NamedPair {
    const char* token;
    std::uint8_t character;
    std::uint8_t scan_code;
};

// What BIOS INT 16h function 00h reports for each key on a US keyboard.
const std::vector<NamedPair> bios_pairs = {
    {"F1", 0x00, 0x3B},         {"F2", 0x00, 0x3C},         {"F10", 0x00, 0x44},
    {"Shift-F1", 0x00, 0x54},   {"Shift-F2", 0x00, 0x55},   {"Shift-F10", 0x00, 0x5D},
    {"Ctrl-F1", 0x00, 0x5E},    {"Ctrl-F4", 0x00, 0x61},    {"Ctrl-F10", 0x00, 0x67},
    {"Alt-F1", 0x00, 0x68},     {"Alt-F5", 0x00, 0x6C},     {"Alt-F10", 0x00, 0x71},
    {"Up", 0x00, 0x48},         {"Down", 0x00, 0x50},       {"Left", 0x00, 0x4B},
    {"Right", 0x00, 0x4D},      {"Ctrl-Left", 0x00, 0x73},  {"Ctrl-Right", 0x00, 0x74},
    {"Home", 0x00, 0x47},       {"End", 0x00, 0x4F},        {"PgUp", 0x00, 0x49},
    {"PgDn", 0x00, 0x51},       {"Ctrl-Home", 0x00, 0x77},  {"Ctrl-End", 0x00, 0x75},
    {"Ctrl-PgUp", 0x00, 0x84},  {"Ctrl-PgDn", 0x00, 0x76},  {"Ctrl-PrtSc", 0x00, 0x72},
    {"Ins", 0x00, 0x52},        {"Del", 0x00, 0x53},
    {"Tab", 0x09, 0x0F},        {"Shift-Tab", 0x00, 0x0F},  {"Enter", 0x0D, 0x1C},
    {"Ctrl-Enter", 0x0A, 0x1C}, {"Esc", 0x1B, 0x01},        {"Backspace", 0x08, 0x0E},
    {"Ctrl-Backspace", 0x7F, 0x0E}, {"Space", 0x20, 0x39},
    {"Alt-A", 0x00, 0x1E},      {"Alt-Q", 0x00, 0x10},      {"Alt-M", 0x00, 0x32},
    {"Alt-P", 0x00, 0x19},      {"Alt-L", 0x00, 0x26},      {"Alt-Z", 0x00, 0x2C},
    {"Ctrl-A", 0x01, 0x1E},     {"Ctrl-H", 0x08, 0x23},     {"Ctrl-I", 0x09, 0x17},
    {"Ctrl-M", 0x0D, 0x32},     {"Ctrl-J", 0x0A, 0x24},     {"Ctrl-Z", 0x1A, 0x2C},
    {"KP0", '0', 0x52},         {"KP1", '1', 0x4F},         {"KP2", '2', 0x50},
    {"KP3", '3', 0x51},         {"KP4", '4', 0x4B},         {"KP5", '5', 0x4C},
    {"KP6", '6', 0x4D},         {"KP7", '7', 0x47},         {"KP8", '8', 0x48},
    {"KP9", '9', 0x49},         {"KP.", '.', 0x53},         {"KP*", '*', 0x37},
    {"KP-", '-', 0x4A},         {"KP+", '+', 0x4E},         {"KP/", '/', 0x35},
    {"KP-Enter", 0x0D, 0x1C},
    {"0xB3", 0xB3, 0x00},       {"0x41/0x1E", 0x41, 0x1E},  {"0xff/0x00", 0xFF, 0x00},
    // Names are read without regard to case.
    {"enter", 0x0D, 0x1C},      {"ALT-f5", 0x00, 0x6C},     {"kp-enter", 0x0D, 0x1C},
};

// Each token is parsed alone first, where the trace names a failing one, and then all of them
// together to show that neighbours do not affect each other.
TEST(KeyScript, NamesGiveTheBiosPairs) {
    std::string whole;
    std::vector<ScriptEvent> expected;
    for (const NamedPair& p : bios_pairs) {
        SCOPED_TRACE(p.token);
        const ScriptEvent press = ScriptEvent::press({p.character, p.scan_code});
        EXPECT_EQ(parse_key_script(p.token), std::vector<ScriptEvent>{press});
        // Separators alternate between a blank and a line end plus tab, so single and doubled
        // blanks both occur between tokens.
        whole += std::string(p.token) + (expected.size() % 2 ? "\n\t" : " ");
        expected.push_back(press);
    }
    EXPECT_EQ(parse_key_script(whole), expected);
}

TEST(KeyScript, ShiftEventsChangeOnlyTheirBit) {
    struct Case {
        const char* token;
        ScriptEvent event;
    };
    // The bits are plain numbers, not pc::shift names, so a constant that changed its value would
    // fail here too.
    const Case cases[] = {
        {"Hold-Alt", ScriptEvent::hold(0x08)},         {"Release-Alt", ScriptEvent::release(0x08)},
        {"Hold-Ctrl", ScriptEvent::hold(0x04)},        {"Release-Ctrl", ScriptEvent::release(0x04)},
        {"Hold-LShift", ScriptEvent::hold(0x02)},      {"Release-LShift", ScriptEvent::release(0x02)},
        {"Hold-RShift", ScriptEvent::hold(0x01)},      {"Release-RShift", ScriptEvent::release(0x01)},
        {"CapsLock", ScriptEvent::toggle(0x40)},       {"NumLock", ScriptEvent::toggle(0x20)},
        {"ScrollLock", ScriptEvent::toggle(0x10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(parse_key_script(c.token), std::vector<ScriptEvent>{c.event});
    }
}

TEST(KeyScript, QuotedTextTypesEachCharacterOnItsUsKey) {
    // Pairs that share a key, such as '1' and '!', must give the same scan code and differ only in
    // the character. Both ends of each table row are covered, where a miscounted row would show.
    const std::vector<std::pair<char, std::uint8_t>> keys = {
        {'a', 0x1E}, {'A', 0x1E}, {'q', 0x10}, {'P', 0x19}, {'l', 0x26}, {'z', 0x2C}, {'M', 0x32},
        {'1', 0x02}, {'!', 0x02}, {'@', 0x03}, {'^', 0x07}, {'*', 0x09}, {'0', 0x0B}, {')', 0x0B},
        {'-', 0x0C}, {'_', 0x0C}, {'=', 0x0D}, {'+', 0x0D}, {'[', 0x1A}, {'{', 0x1A}, {']', 0x1B},
        {'}', 0x1B}, {';', 0x27}, {':', 0x27}, {'\'', 0x28}, {'"', 0x28}, {'`', 0x29}, {'~', 0x29},
        {'\\', 0x2B}, {'|', 0x2B}, {',', 0x33}, {'<', 0x33}, {'.', 0x34}, {'>', 0x34}, {'/', 0x35},
        {'?', 0x35}, {' ', 0x39},
    };
    // All characters go into one quoted token, so the blank among them must not end it.
    std::string script = "\"";
    std::vector<ScriptEvent> expected;
    for (const auto& [c, scan] : keys) {
        // Only these two need the backslash; a bare quote would close the text early.
        if (c == '"' || c == '\\') script += '\\';
        script += c;
        expected.push_back(ScriptEvent::press({static_cast<std::uint8_t>(c), scan}));
    }
    script += '"';
    EXPECT_EQ(parse_key_script(script), expected) << script;
}

TEST(KeyScript, QuotesKeepBlanksAndMixWithKeys) {
    const auto press = [](char c, std::uint8_t scan) { return ScriptEvent::press({static_cast<std::uint8_t>(c), scan}); };
    const std::vector<ScriptEvent> expected = {
        ScriptEvent::press({0x00, 0x44}), press('A', 0x1E), press(' ', 0x39), press('B', 0x30),
        ScriptEvent::press({0x0D, 0x1C}),
    };
    // The blank inside the quotes is a key press, while those around the tokens are dropped, the
    // leading and trailing ones included.
    EXPECT_EQ(parse_key_script("  F10 \"A B\"\tEnter\n"), expected);
    EXPECT_TRUE(parse_key_script("").empty());
    EXPECT_TRUE(parse_key_script(" \t\n ").empty());
    // Empty quotes are a valid token that types nothing.
    EXPECT_TRUE(parse_key_script("\"\"").empty());
}

TEST(KeyScript, RepeatsAnyToken) {
    const ScriptEvent down = ScriptEvent::press({0x00, 0x50});
    const ScriptEvent a = ScriptEvent::press({'a', 0x1E});
    const ScriptEvent b = ScriptEvent::press({'b', 0x30});
    const ScriptEvent star = ScriptEvent::press({'*', 0x37});
    const ScriptEvent caps = ScriptEvent::toggle(pc::shift::caps_lock);
    // KP**2 and KP* stand side by side to show that a star belongs to the name unless a digit
    // follows it; together they give three stars. Repeating "ab" repeats the pair, not each
    // letter.
    EXPECT_EQ(parse_key_script("Down*3 \"ab\"*2 KP**2 KP* CapsLock*2"),
              (std::vector<ScriptEvent>{down, down, down, a, b, a, b, star, star, star, caps, caps}));
}

TEST(KeyScript, RejectsWhatItCannotReadNamingTheToken) {
    // The token is matched as a part of the message, so the wording around it can change freely.
    struct Case {
        std::string script;
        std::string token;  // what the message must show
    };
    // The cases fail at different stages: unknown names, broken quotes, bad repeat counts and hex
    // forms of the wrong length. Down*x counts as an unknown key because no digit follows the
    // star, while Down*5x gets as far as the count.
    const std::vector<Case> cases = {
        {"F1 Foo Enter", "Foo"},
        {"F11", "F11"},               // not a key of BIOS function 00h
        {"Ctrl-Up", "Ctrl-Up"},       // likewise
        {"Enter \"abc", "\"abc"},     // not closed
        {"\"a\\", "\"a\\"},           // escape at the end, not closed
        {"\"a\\nb\"", "\"a\\nb\""},   // only \" and \\ escape
        {"\"a\tb\"", "\"a"},          // a tab is not printable
        {"\"caf\xC3\xA9\"", "\"caf"}, // nor is UTF-8; 0x82 types it
        {"\"ab\"c", "\"ab\"c"},
        {"Down*0", "Down*0"},
        {"Down*10001", "Down*10001"},
        {"Down*5x", "Down*5x"},
        {"Down*x", "Down*x"},
        {"*3", "*3"},
        {"0x4", "0x4"},
        {"0x4G", "0x4G"},
        {"0x41/0x1", "0x41/0x1"},
        {"0x41/", "0x41/"},
        {"0x41/0x1E/0x00", "0x41/0x1E/0x00"},
        {"41/1E", "41/1E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            // Any exception but std::invalid_argument escapes the handler and fails the test.
            parse_key_script(c.script);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.token), std::string::npos) << e.what();
        }
    }
}

TEST(KeyName, NamesThePairTheWayAScriptWritesIt) {
    // Among these are pairs that nearly fit a name: 'a' with scan code 0x30, which is the b key,
    // and 0x41 with 0x99 both fall back to hex. '5' at 0x4C is the keypad's key, not the one in
    // the digit row.
    const std::vector<std::pair<Key, std::string>> cases = {
        {{0x00, 0x3B}, "F1"},      {{0x00, 0x71}, "Alt-F10"},   {{0x0D, 0x1C}, "Enter"},
        {{0x20, 0x39}, "Space"},   {{'a', 0x1E}, "\"a\""},      {{'"', 0x28}, "\"\\\"\""},
        {{'\\', 0x2B}, "\"\\\\\""}, {{'/', 0x35}, "\"/\""},     {{'5', 0x4C}, "KP5"},
        {{0x01, 0x1E}, "Ctrl-A"},  {{0xB3, 0x00}, "0xB3"},      {{0x41, 0x99}, "0x41/0x99"},
        {{'a', 0x30}, "0x61/0x30"},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(key_name(key), name);
}

// Runs through all 65536 pairs. The name need not be the token a script first used, since KP-Enter
// comes back as Enter, but it must parse to the same pair. ASSERT stops at the first mismatch
// instead of reporting thousands.
TEST(KeyName, EveryPairReadsBackAsItself) {
    for (unsigned character = 0; character < 256; ++character) {
        for (unsigned scan = 0; scan < 256; ++scan) {
            const Key key{static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(scan)};
            const std::string name = key_name(key);
            ASSERT_EQ(parse_key_script(name), std::vector<ScriptEvent>{ScriptEvent::press(key)}) << name;
        }
    }
}

TEST(HeadlessSession, PlaysItsScriptIntoAFreshMachine) {
    pc::machine().keyboard.press({'x', 0x2D});  // left over from an earlier test
    {
        harness::HeadlessSession session("Hold-Alt F5 Release-Alt");
        // The stray key is gone and the script's own key has not arrived: events are played only
        // when the program waits or polls.
        EXPECT_FALSE(pc::machine().keyboard.has_key());
        EXPECT_EQ(session.events_left(), 3u);

        // Waiting plays Hold-Alt and F5 and stops there, as a key is now queued. F5 arrives with
        // its plain pair although Alt is down, because a script states pairs outright.
        pc::machine().front_end().wait_for_key();
        ASSERT_TRUE(pc::machine().keyboard.has_key());
        EXPECT_EQ(pc::machine().keyboard.take(), (Key{0x00, 0x3F}));
        // Taking the key leaves the shift state alone; Alt stays down until its release is played.
        EXPECT_EQ(pc::machine().keyboard.shift_state() & pc::shift::alt, pc::shift::alt);

        // Polling plays the release, which queues no key, and so uses up the script.
        pc::machine().front_end().poll_input();
        EXPECT_EQ(pc::machine().keyboard.shift_state() & pc::shift::alt, 0);
        EXPECT_EQ(session.events_left(), 0u);
        // With nothing left to play, waiting throws instead of blocking forever.
        EXPECT_THROW(pc::machine().front_end().wait_for_key(), pc::ScriptExhausted);
    }
    // Once the session is over, a program waiting for a key cannot hang.
    EXPECT_THROW(pc::machine().front_end().wait_for_key(), pc::ScriptExhausted);
}

TEST(HeadlessSession, RefusesABadScriptBeforeTouchingTheMachine) {
    pc::machine().reset();
    // This key serves as a marker: a reset by the constructor would remove it.
    pc::machine().keyboard.press({0x0D, 0x1C});
    EXPECT_THROW(harness::HeadlessSession("Enter Bogus"), std::invalid_argument);
    // Exactly one key shows both that no reset took place and that the valid Enter before the bad
    // token was not played.
    EXPECT_EQ(pc::machine().keyboard.waiting(), 1u);
    // Removes the marker so that it does not reach a later test.
    pc::machine().reset();
}

}  // namespace
