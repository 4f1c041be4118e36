// The field input: what each editing key does to the text, the cursor offset
// and the key handed back, and the insert mode that outlives a call.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string_view>
#include <string>
#include <vector>

#include "lib/screen.hpp"
#include "painter/field_input.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"

namespace {

using svc::Byte;
using svc::KeyCodePair;

constexpr Byte field_row = 10;
constexpr Byte field_column = 5;
constexpr Byte edit_attribute = 0x0E;
constexpr Byte after_attribute = 0x70;

struct Call {
    std::vector<Byte> text;
    Byte offset = 0;
    KeyCodePair key{};
};

// Runs the field input over text at (10, 5) with the keys the session plays.
Call edit(std::string_view start, Byte length, Byte offset, Byte show_before = 'Y', Byte show_after = 'Y') {
    Call call{std::vector<Byte>(start.begin(), start.end()), offset, {}};
    painter::KEY_READ_STRING(field_row, field_column, length, call.offset, edit_attribute, show_before, show_after,
                             after_attribute, call.key, call.text);
    return call;
}

std::vector<Byte> bytes(std::string_view text) { return {text.begin(), text.end()}; }

int thuds(const harness::HeadlessSession& session) {
    return static_cast<int>(std::count_if(session.tones().begin(), session.tones().end(),
                                          [](const pc::Tone& t) { return t.frequency_hz == 100; }));
}

std::string repeated(std::string_view cell, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += cell;
    return s;
}

class FieldInputTest : public ::testing::Test {
protected:
    void SetUp() override { painter::reset_field_input(); }
    void TearDown() override { painter::reset_field_input(); }
};

struct KeyCase {
    const char* name;
    Byte length;
    std::string text;
    Byte offset;
    bool insert;  // insert mode switched on (with Ins) before the keys
    std::string keys;
    std::string expected_text;
    Byte expected_offset;
    KeyCodePair expected_key;
    std::string screen = {};      // the field's cells afterwards, when it matters
    std::string attributes = {};  // their attributes, when they matter
    int thuds = 0;
    Byte show_before = 'Y';
    Byte show_after = 'Y';
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

constexpr KeyCodePair enter{0x0D, 0x1C};

const KeyCase key_cases[] = {
    // Ending keys.
    {"LetterFillsOneCharacterFieldAndEnds", 1, " ", 0, false, "\"y\"", "y", 1, {'y', 0x15}, "y", "70"},
    {"EighthCharacterEndsNameField", 8, "NEW     ", 0, false, "\"ABCDEFGH\"", "ABCDEFGH", 8, {'H', 0x23}},
    {"EnterEndsBeforeTheFieldIsFull", 8, "NEW     ", 0, false, "\"ab\" Enter", "abW     ", 2, enter, "abW",
     repeated("70", 8)},
    {"EscKeepsTextAndShowsNothingAfter", 8, "NEW     ", 0, false, "\"xy\" Esc", "NEW     ", 2, {0x1B, 0x01}, "xyW",
     repeated("0E", 8)},
    {"KeypadPlusEndsWithCharacterZero", 8, "NEW     ", 0, false, "\"a\" KP+", "aEW     ", 1, {0x00, 0x4E}},
    {"CtrlEnterEndsWithCharacterZero", 8, "NEW     ", 0, false, "Ctrl-Enter", "NEW     ", 0, {0x00, 0x1C}},
    {"CtrlJIsAnOrdinaryEndingKey", 3, "ABC", 1, false, "Ctrl-J", "ABC", 1, {0x0A, 0x24}},
    {"TabEnds", 3, "ABC", 1, false, "\"x\" Tab", "AxC", 2, {0x09, 0x0F}},
    {"UpEnds", 3, "ABC", 1, false, "Up", "ABC", 1, {0x00, 0x48}},
    {"HomeEnds", 3, "ABC", 2, false, "Home", "ABC", 2, {0x00, 0x47}},
    {"FunctionKeyEnds", 3, "ABC", 0, false, "F2", "ABC", 0, {0x00, 0x3C}},
    {"AltLetterEnds", 3, "ABC", 0, false, "Alt-X", "ABC", 0, {0x00, 0x2D}},
    // Cursor keys.
    {"RightOnLastPositionEnds", 3, "ABC", 2, false, "Right", "ABC", 2, {0x00, 0x4D}},
    {"RightMovesOn", 3, "ABC", 0, false, "Right Right \"x\"", "ABx", 3, {'x', 0x2D}},
    {"LeftOnFirstPositionDoesNothing", 3, "ABC", 0, false, "Left \"x\" Enter", "xBC", 1, enter},
    {"LeftMovesBack", 3, "ABC", 2, false, "Left \"x\" Enter", "AxC", 2, enter},
    {"EndGoesBehindTheLastLetter", 8, "ABC     ", 0, false, "End Enter", "ABC     ", 3, enter},
    {"EndOnFullFieldDoesNothing", 8, "ABCDEFGH", 0, false, "End Enter", "ABCDEFGH", 0, enter},
    {"EndBehindTheTextDoesNothing", 8, "ABC     ", 5, false, "End Enter", "ABC     ", 5, enter},
    {"EndOnTheLastLetterDoesNothing", 8, "ABC     ", 2, false, "End Enter", "ABC     ", 2, enter},
    // Erasing keys.
    {"BackspaceBlanksUnderTheCursorThenMovesLeft", 5, "ABCDE", 2, false, "Backspace Enter", "AB DE", 1, enter},
    {"BackspaceOnFirstPositionDoesNothing", 5, "ABCDE", 0, false, "Backspace Enter", "ABCDE", 0, enter},
    {"DelPullsTheRestLeft", 5, "ABCDE", 1, false, "Del Enter", "ACDE ", 1, enter, "ACDE", repeated("70", 5)},
    {"DelOnLastPositionBlanksIt", 5, "ABCDE", 4, false, "Del Enter", "ABCD ", 4, enter},
    {"CtrlEndClearsFromTheCursor", 5, "ABCDE", 2, false, "Ctrl-End Enter", "AB   ", 2, enter, "AB"},
    {"CtrlEndThenEscKeepsText", 5, "ABCDE", 2, false, "Ctrl-End Esc", "ABCDE", 2, {0x1B, 0x01}, "AB",
     repeated("0E", 5)},
    // Typing.
    {"InsertPushesTheRestRight", 5, "ABC  ", 1, true, "\"x\" Enter", "AxBC ", 2, enter, "AxBC", repeated("70", 5)},
    {"InsertIntoFullFieldThuds", 5, "ABCDE", 1, true, "\"x\" Enter", "ABCDE", 1, enter, "ABCDE", {}, 1},
    {"InsertOnLastPositionEnds", 5, "ABCD ", 4, true, "\"x\"", "ABCDx", 5, {'x', 0x2D}},
    {"InsSwitchesBackToOvertype", 5, "ABC  ", 1, true, "Ins \"x\" Enter", "AxC  ", 2, enter},
    {"ControlCharacterIsStoredAndEnds", 3, "ABC", 0, false, "Ctrl-Z", "\x1A" "BC", 1, {0x1A, 0x2C}},
    {"DelCharacterIsTyped", 3, "ABC", 0, false, "Ctrl-Backspace Enter", "\x7F" "BC", 1, enter},
    {"HighCharacterIsTyped", 3, "ABC", 0, false, "0xB3 Enter", "\xB3" "BC", 1, enter},
    // The keypad with Num Lock on: 6, 4, 1, 0 and "." by their scan codes, the other digits typed.
    {"KeypadSixAndFourMove", 3, "ABC", 0, false, "KP6 KP6 KP4 KP8 Enter", "A8C", 2, enter},
    {"KeypadOneIsEnd", 5, "AB   ", 0, false, "KP1 KP5 Enter", "AB5  ", 3, enter},
    {"KeypadZeroIsIns", 4, "AB  ", 0, false, "KP0 KP2 Enter", "2AB ", 1, enter},
    {"KeypadPointIsDel", 3, "ABC", 0, false, "KP. Enter", "BC ", 0, enter},
    // An offset at or past the end starts on the last position.
    {"OffsetAtLengthIsLastPosition", 3, "ABC", 3, false, "\"x\"", "ABx", 3, {'x', 0x2D}},
    {"OffsetFarPastLengthIsLastPosition", 3, "ABC", 200, false, "Backspace Enter", "AB ", 1, enter},
    // What is shown, by the two flags.
    {"NothingShownBeforeEditing", 3, "ABC", 0, false, "\"x\" Enter", "xBC", 1, enter, "x", "0E0707", 0, 'N', 'N'},
    {"NothingShownAfterEditing", 3, "ABC", 0, false, "\"x\" Enter", "xBC", 1, enter, "xBC", "0E0E0E", 0, 'Y', 'N'},
};

class FieldInputKeys : public FieldInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FieldInputKeys, EditsTextOffsetAndEndingKey) {
    const KeyCase& c = GetParam();
    harness::HeadlessSession session((c.insert ? "Ins " : "") + c.keys);
    const Call call = edit(c.text, c.length, c.offset, c.show_before, c.show_after);

    EXPECT_EQ(call.text, bytes(c.expected_text));
    EXPECT_EQ(call.offset, c.expected_offset);
    EXPECT_EQ(call.key, c.expected_key) << "character " << int(call.key.character) << " scan "
                                        << int(call.key.scan_code);
    EXPECT_EQ(session.events_left(), 0u);
    EXPECT_EQ(thuds(session), c.thuds);
    const int length = std::min<int>(c.length, static_cast<int>(c.text.size()));
    if (!c.screen.empty()) {
        std::string shown = harness::row_text(field_row, field_column, length);
        shown.erase(shown.find_last_not_of(' ') + 1);
        EXPECT_EQ(shown, c.screen);
    }
    if (!c.attributes.empty()) {
        EXPECT_EQ(harness::row_attributes(field_row, field_column, length), c.attributes);
    }
}

INSTANTIATE_TEST_SUITE_P(KeyTable, FieldInputKeys, ::testing::ValuesIn(key_cases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(FieldInputTest, InsertModeOutlivesTheCallWithoutShowingTheIndicatorAgain) {
    harness::HeadlessSession session("Ins Enter \"x\" Enter");
    edit("ABC", 3, 0);
    EXPECT_EQ(harness::row_text(24, 74, 6), "INSERT");
    EXPECT_EQ(harness::row_attributes(24, 74, 6), repeated("4E", 6));

    svc::SCR_CLEAR_SCREEN();
    const Call second = edit("AB ", 3, 0);
    EXPECT_EQ(second.text, bytes("xAB"));
    EXPECT_EQ(harness::row_text(24, 74, 6), "      ");  // shown only when Ins is pressed

    painter::reset_field_input();
    harness::HeadlessSession again("\"y\" Enter");
    EXPECT_EQ(edit("AB ", 3, 0).text, bytes("yB "));
}

TEST_F(FieldInputTest, InsOffShowsSixBlanksInBlack) {
    harness::HeadlessSession session("Ins Ins Enter");
    edit("ABC", 3, 0);
    EXPECT_EQ(harness::row_text(24, 74, 6), "      ");
    EXPECT_EQ(harness::row_attributes(24, 74, 6), repeated("00", 6));
}

// The cursor while a key is awaited: on the cursor's position, a block in
// insert mode and an underline otherwise.  The script runs out at the wait.
TEST_F(FieldInputTest, CursorWaitsOnThePositionInTheShapeOfTheMode) {
    struct Case {
        const char* keys;
        Byte offset;
        Byte column;
        Byte start_line;
    };
    const Case cases[] = {
        {"", 2, field_column + 2, 0x06},
        {"Right", 0, field_column + 1, 0x06},
        {"Ins", 1, field_column + 1, 0x01},
        {"", 9, field_column + 3, 0x06},  // past the end: the last position
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        painter::reset_field_input();
        harness::HeadlessSession session(c.keys);
        EXPECT_THROW(edit("ABCD", 4, c.offset), pc::ScriptExhausted);
        EXPECT_EQ(session.cursor().row, field_row);
        EXPECT_EQ(session.cursor().column, c.column);
        EXPECT_FALSE(session.cursor_hidden());
        EXPECT_EQ(session.machine().video.cursor_start_line, c.start_line);
    }
}

// No key reads or writes the caller's text past the field, nor past the
// 80 characters a field can have, nor past the text the caller passes.
TEST_F(FieldInputTest, NothingIsTouchedPastTheField) {
    {
        harness::HeadlessSession session("Ctrl-End Enter");
        std::vector<Byte> text(200, '-');
        Byte offset = 0;
        KeyCodePair key{};
        painter::KEY_READ_STRING(0, 0, 200, offset, edit_attribute, 'Y', 'Y', after_attribute, key, text);
        EXPECT_EQ(std::count(text.begin(), text.begin() + 80, ' '), 80);
        EXPECT_EQ(std::count(text.begin() + 80, text.end(), '-'), 120);
        EXPECT_EQ(harness::row_text(1, 0, 1), " ");  // the 80 cells of row 0 only
    }
    {
        // A text shorter than the length given: the field ends with the text.
        harness::HeadlessSession session("\"xyz\"");
        const Call call = edit("ABC", 8, 0);
        EXPECT_EQ(call.text, bytes("xyz"));
        EXPECT_EQ(call.key, (KeyCodePair{'z', 0x2C}));
        EXPECT_EQ(call.offset, 3);
    }
    {
        // No text at all: the key is handed back and nothing else happens.
        harness::HeadlessSession session("\"q\"");
        const Call call = edit("", 8, 5);
        EXPECT_EQ(call.key, (KeyCodePair{'q', 0x10}));
        EXPECT_EQ(call.offset, 0);
        EXPECT_EQ(session.screen(), std::string(25, '\n'));
    }
}

}  // namespace
