// The map input: what each key does to the field texts, the current field
// and the key handed back, how the fields are drawn, and the insert mode that
// outlives a call.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "painter/map_input.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"

namespace {

using svc::Byte;
using svc::KeyCodePair;

constexpr Byte normal_attribute = 0x6F;
constexpr Byte current_attribute = 0x0F;
constexpr Byte block_cursor_start = 0x01;
constexpr Byte underline_cursor_start = 0x06;

// Three fields: 5 characters at (5, 10), 2 at (6, 10), 4 at (7, 20); or one
// of 3 characters at (12, 40).
const std::vector<Byte> three_fields = {5, 10, 5, 6, 10, 2, 7, 20, 4};
const std::vector<Byte> one_field = {12, 40, 3};
// The longest field the map takes, a whole row, and one of 3 behind it.
const std::vector<Byte> whole_row_fields = {9, 0, 80, 10, 0, 3};

struct Call {
    std::vector<Byte> texts;
    Byte current_field = 1;
    KeyCodePair key{};
};

Call read_map(const std::vector<Byte>& table, std::string_view texts, Byte current_field, Byte show_all = 'Y') {
    Call call{std::vector<Byte>(texts.begin(), texts.end()), current_field, {}};
    painter::KEY_READ_MAP(static_cast<Byte>(table.size() / 3), normal_attribute, current_attribute, show_all,
                          call.current_field, call.key, table, call.texts);
    return call;
}

std::vector<Byte> bytes(std::string_view text) { return {text.begin(), text.end()}; }

int thuds(const harness::HeadlessSession& session) {
    return static_cast<int>(std::count_if(session.tones().begin(), session.tones().end(),
                                          [](const pc::Tone& t) { return t.frequency_hz == 100; }));
}

// How each field is drawn: N in the normal attribute, C in the current one,
// ? otherwise (cell by cell mixed, or not drawn).
std::string field_drawing(const std::vector<Byte>& table) {
    std::string drawn;
    for (std::size_t i = 0; i < table.size(); i += 3) {
        const std::string attributes = harness::row_attributes(table[i], table[i + 1], table[i + 2]);
        auto all = [&](Byte a) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", a);
            for (std::size_t k = 0; k < attributes.size(); k += 2)
                if (attributes.compare(k, 2, hex) != 0) return false;
            return true;
        };
        drawn += all(normal_attribute) ? 'N' : all(current_attribute) ? 'C' : '?';
    }
    return drawn;
}

// The insert mode the next call starts in, told by the cursor it waits with.
char insert_mode_of_next_call(const std::vector<Byte>& table, std::string_view texts) {
    harness::HeadlessSession session("");
    EXPECT_THROW(read_map(table, texts, 1), pc::ScriptExhausted);
    const Byte start = session.machine().video.cursor_start_line;
    return start == block_cursor_start ? 'Y' : start == underline_cursor_start ? 'N' : '?';
}

class MapInputTest : public ::testing::Test {
protected:
    void SetUp() override { painter::reset_map_input(); }
    void TearDown() override { painter::reset_map_input(); }
};

struct KeyCase {
    const char* name;
    const std::vector<Byte>* table;
    std::string texts;
    Byte current_field;
    std::string keys;
    std::string expected_texts;
    Byte expected_field;
    KeyCodePair expected_key;
    std::string drawing;  // N or C for each field afterwards
    char insert_mode = 'N';  // in force afterwards
    int thuds = 0;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

constexpr KeyCodePair f1{0x00, 0x3B};
constexpr KeyCodePair esc{0x1B, 0x01};
const std::string start_texts = "AB   CDWXYZ";

const KeyCase key_cases[] = {
    // Ending keys.
    {"F1EndsWithTheFieldWrittenBack", &three_fields, start_texts, 2, "\"q\" F1", "AB   qDWXYZ", 2, f1, "NNN"},
    {"EscDropsOnlyTheCurrentFieldsEdits", &three_fields, start_texts, 1, "\"xy\" Enter \"q\" Esc", "xy   CDWXYZ", 2,
     esc, "NCN"},
    {"CtrlEnterIsHandedBackAsRead", &three_fields, start_texts, 1, "\"q\" Ctrl-Enter", "qB   CDWXYZ", 1, {0x0A, 0x1C},
     "NNN"},
    {"CtrlJEnds", &three_fields, start_texts, 3, "Ctrl-J", start_texts, 3, {0x0A, 0x24}, "NNN"},
    {"AltLetterEnds", &three_fields, start_texts, 1, "\"q\" Alt-X", "qB   CDWXYZ", 1, {0x00, 0x2D}, "NNN"},
    {"FunctionKeyEnds", &three_fields, start_texts, 3, "F10", start_texts, 3, {0x00, 0x44}, "NNN"},
    // Moving between fields: each is entered at its first position.
    {"EnterFromTheLastFieldGoesToTheFirst", &three_fields, start_texts, 3, "Enter \"z\" F1", "zB   CDWXYZ", 1, f1,
     "NNN"},
    {"UpFromTheFirstFieldGoesToTheLast", &three_fields, start_texts, 1, "Up \"z\" F1", "AB   CDzXYZ", 3, f1, "NNN"},
    {"TabAndDownMoveOn", &three_fields, start_texts, 1, "Right Tab Down \"z\" F1", "AB   CDzXYZ", 3, f1, "NNN"},
    {"ShiftTabMovesBack", &three_fields, start_texts, 3, "Shift-Tab \"z\" F1", "AB   zDWXYZ", 2, f1, "NNN"},
    {"RightAtTheLastPositionMovesOn", &three_fields, start_texts, 2, "Right Right \"z\" F1", "AB   CDzXYZ", 3, f1,
     "NNN"},
    {"LeftAtTheFirstPositionMovesBack", &three_fields, start_texts, 2, "Right Left Left \"z\" F1", "zB   CDWXYZ", 1,
     f1, "NNN"},
    {"HomeGoesToTheFirstField", &three_fields, start_texts, 3, "Right Home \"z\" F1", "zB   CDWXYZ", 1, f1, "NNN"},
    {"TypingPastTheEndGoesOnInTheNextField", &three_fields, start_texts, 2, "\"pqr\" F1", "AB   pqrXYZ", 3, f1,
     "NNN"},
    {"TypingIntoTheLastPositionStartsTheNextField", &three_fields, start_texts, 2, "Right \"p\" Esc", "AB   CpWXYZ",
     3, esc, "NNC"},
    {"AFieldOfEightyCharactersIsEditedAndTheNextOneAfterIt", &whole_row_fields, std::string(80, 'w') + "ABC", 1,
     "\"q\" End \"z\" \"r\" F1", "q" + std::string(78, 'w') + "zrBC", 2, f1, "NN"},
    {"OneFieldIsLeftAndEnteredAgain", &one_field, "ABC", 1, "Right Enter Right Tab Right Down Right Up Right "
     "Shift-Tab \"z\" F1", "zBC", 1, f1, "N"},
    // The keypad: its digit keys act as the cursor keys on them, + is typed.
    {"KeypadDigitsActAsTheirCursorKeys", &three_fields, start_texts, 2, "KP8 KP2 KP2 KP6 \"z\" KP4 KP1 F1",
     "AB   CDWzYZ", 3, f1, "NNN"},
    {"KeypadPlusAndFiveAreTyped", &three_fields, start_texts, 1, "KP+ KP5 F1", "+5   CDWXYZ", 1, f1, "NNN"},
    {"KeypadPointIsDel", &three_fields, start_texts, 3, "KP. F1", "AB   CDXYZ ", 3, f1, "NNN"},
    // Editing keys.
    {"EndGoesBehindTheLastLetter", &three_fields, start_texts, 1, "End \"z\" F1", "ABz  CDWXYZ", 1, f1, "NNN"},
    {"EndWithOnlyBlanksBehindGoesToTheLastPosition", &three_fields, start_texts, 1, "Right End \"z\" F1",
     "AB  zCDWXYZ", 2, f1, "NNN"},
    {"EndOnAFullFieldGoesToTheLastPosition", &three_fields, start_texts, 3, "End \"z\" F1", "AB   CDWXYz", 1, f1,
     "NNN"},
    {"BackspaceBlanksUnderTheCursorThenMovesLeft", &three_fields, start_texts, 3, "Right Right Backspace \"q\" F1",
     "AB   CDWq Z", 3, f1, "NNN"},
    {"BackspaceAtTheFirstPositionDoesNothing", &three_fields, start_texts, 3, "Backspace \"q\" F1", "AB   CDqXYZ", 3,
     f1, "NNN"},
    {"DelPullsTheRestLeft", &three_fields, start_texts, 3, "Right Del F1", "AB   CDWYZ ", 3, f1, "NNN"},
    {"CtrlEndClearsFromTheCursor", &three_fields, start_texts, 3, "Right Right Ctrl-End F1", "AB   CDWX  ", 3, f1,
     "NNN"},
    {"ControlZIsTyped", &three_fields, start_texts, 1, "Ctrl-Z F1", "\x1A" "B   CDWXYZ", 1, f1, "NNN"},
    {"CtrlBackspaceIsTyped", &three_fields, start_texts, 1, "Ctrl-Backspace F1", "\x7F" "B   CDWXYZ", 1, f1, "NNN"},
    // Insert mode.
    {"InsertIntoAFullFieldThuds", &three_fields, start_texts, 2, "Ins \"x\" F1", start_texts, 2, f1, "NNN", 'Y', 1},
    {"InsertShiftsTheRestRight", &three_fields, "AB   C WXYZ", 2, "Ins \"x\" F1", "AB   xCWXYZ", 2, f1, "NNN", 'Y'},
    {"InsertPastTheEndGoesOn", &three_fields, "AB   C WXY ", 2, "Ins Right \"x\" \"q\" F1", "AB   CxqWXY", 3, f1,
     "NNN", 'Y'},
    {"InsSwitchesBackToOvertype", &three_fields, "AB   C WXYZ", 2, "Ins Ins \"x\" F1", "AB   x WXYZ", 2, f1, "NNN"},
};

class MapInputKeys : public MapInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MapInputKeys, EditsTextsCurrentFieldAndEndingKey) {
    const KeyCase& c = GetParam();
    {
        harness::HeadlessSession session(c.keys);
        const Call call = read_map(*c.table, c.texts, c.current_field);
        EXPECT_EQ(std::string(call.texts.begin(), call.texts.end()), c.expected_texts);
        EXPECT_EQ(call.current_field, c.expected_field);
        EXPECT_EQ(call.key, c.expected_key) << "character " << int(call.key.character) << " scan "
                                            << int(call.key.scan_code);
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_EQ(thuds(session), c.thuds);
        EXPECT_EQ(field_drawing(*c.table), c.drawing);
        EXPECT_TRUE(session.cursor_hidden());
    }
    EXPECT_EQ(insert_mode_of_next_call(*c.table, c.expected_texts), c.insert_mode);
}

INSTANTIATE_TEST_SUITE_P(KeyTable, MapInputKeys, ::testing::ValuesIn(key_cases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// What is on screen: every field's text at its place, the current one in its
// attribute, and only the current one when the others are not to be drawn.
TEST_F(MapInputTest, FieldsAreDrawnAtTheirPlaces) {
    {
        harness::HeadlessSession session("\"q\"");
        EXPECT_THROW(read_map(three_fields, start_texts, 2), pc::ScriptExhausted);
        EXPECT_EQ(harness::row_text(5, 10, 5), "AB   ");
        EXPECT_EQ(harness::row_text(6, 10, 2), "qD");
        EXPECT_EQ(harness::row_text(7, 20, 4), "WXYZ");
        EXPECT_EQ(field_drawing(three_fields), "NCN");
        EXPECT_EQ(session.cursor().row, 6);
        EXPECT_EQ(session.cursor().column, 11);
    }
    {
        harness::HeadlessSession session("");
        EXPECT_THROW(read_map(three_fields, start_texts, 3, 'N'), pc::ScriptExhausted);
        EXPECT_EQ(harness::row_text(5, 10, 5), "     ");
        EXPECT_EQ(harness::row_text(7, 20, 4), "WXYZ");
        EXPECT_EQ(field_drawing(three_fields), "??C");
    }
}

TEST_F(MapInputTest, InsertModeOutlivesTheCall) {
    harness::HeadlessSession session("Ins F1 \"x\" F1");
    read_map(three_fields, "AB   C WXYZ", 1);
    const Call second = read_map(three_fields, "AB   C WXYZ", 1);
    EXPECT_EQ(std::string(second.texts.begin(), second.texts.end()), "xAB  C WXYZ");
}

// No key reads or writes past the fields the caller's areas hold.
TEST_F(MapInputTest, NothingIsTouchedPastTheCallersAreas) {
    {
        // The second field's text would run past the texts: only the first is used.
        harness::HeadlessSession session("\"ab\" Enter \"c\" F1");
        const std::vector<Byte> table = {5, 10, 2, 6, 10, 9};
        Call call{bytes("--+++"), 2, {}};
        painter::KEY_READ_MAP(2, normal_attribute, current_attribute, 'Y', call.current_field, call.key, table,
                              std::span(call.texts).first(4));
        EXPECT_EQ(call.texts, bytes("cb+++"));
        EXPECT_EQ(call.current_field, 1);
        EXPECT_EQ(harness::row_text(6, 10, 1), " ");
    }
    {
        // More fields than the table holds, and a field of no length, end the map.
        harness::HeadlessSession session("Down \"z\" F1");
        const std::vector<Byte> table = {5, 10, 2, 6, 10, 0, 7, 10, 2};
        Call call{bytes("ABCD"), 1, {}};
        painter::KEY_READ_MAP(200, normal_attribute, current_attribute, 'Y', call.current_field, call.key, table,
                              call.texts);
        EXPECT_EQ(call.texts, bytes("zBCD"));
    }
    {
        // No field at all: the key is handed back and nothing changes.
        harness::HeadlessSession session("\"q\"");
        Call call{bytes("ABCD"), 7, {}};
        painter::KEY_READ_MAP(0, normal_attribute, current_attribute, 'Y', call.current_field, call.key,
                              three_fields, call.texts);
        EXPECT_EQ(call.key, (KeyCodePair{'q', 0x10}));
        EXPECT_EQ(call.texts, bytes("ABCD"));
        EXPECT_EQ(call.current_field, 7);
        EXPECT_EQ(session.screen(), std::string(25, '\n'));
    }
}

}  // namespace
