// The data mode: the picture-character check, the data loop's keys, its
// screen, naming fields with F10 and the mark of the field being named, the
// field names following the editing keys, and Delete-Line and Restore-Line
// giving the form back as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/painter/golden.hpp"
#include "painter/attributes.hpp"
#include "painter/data_mode.hpp"
#include "painter/field_input.hpp"
#include "painter/field_names.hpp"
#include "painter/line_operations.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/help_library_writer.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "tests/painter/cursor_placement.hpp"

namespace {

using painter_tests::golden;
using painter_tests::shown_screen;

using painter::Byte;
using painter::cell_offset;
using painter::FormImage;
using painter::PainterState;

constexpr unsigned thud_hz = 100;

int thuds(const harness::HeadlessSession& session) {
    return static_cast<int>(std::count_if(session.tones().begin(), session.tones().end(),
                                          [](const pc::Tone& t) { return t.frequency_hz == thud_hz; }));
}

std::string row_string(const painter::Layer& layer, int row, int column, int width) {
    return std::string(layer.begin() + cell_offset(row, column), layer.begin() + cell_offset(row, column) + width);
}

void put(painter::Layer& layer, int row, int column, std::string_view text) {
    std::copy(text.begin(), text.end(), layer.begin() + cell_offset(row, column));
}

struct Entry {
    int row;
    int column;
    std::string name;
    bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << "{" << e.row << "," << e.column << "," << e.name << "}";
}

void set_entries(FormImage& form, const std::vector<Entry>& entries) {
    painter::field_name_count(form) = static_cast<Byte>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const painter::FieldNameEntry entry = painter::field_name_entry(form, static_cast<int>(i) + 1);
        entry.row() = static_cast<Byte>(entries[i].row);
        entry.column() = static_cast<Byte>(entries[i].column);
        std::fill(entry.name().begin(), entry.name().end(), Byte{' '});
        std::copy(entries[i].name.begin(), entries[i].name.end(), entry.name().begin());
    }
}

// The entries in use, names without their trailing blanks.
std::vector<Entry> entries_of(FormImage& form) {
    std::vector<Entry> entries;
    for (int i = 1; i <= painter::field_names_in_use(form); ++i) {
        const painter::FieldNameEntry entry = painter::field_name_entry(form, i);
        std::string name(entry.name().begin(), entry.name().end());
        name.erase(name.find_last_not_of(' ') + 1);
        entries.push_back({entry.row(), entry.column(), name});
    }
    return entries;
}

std::string full_name(FormImage& form, int i) {
    const painter::FieldNameEntry entry = painter::field_name_entry(form, i);
    return std::string(entry.name().begin(), entry.name().end());
}

std::string padded(std::string name) {
    name.resize(30, ' ');
    return name;
}

PainterState started_state() {
    PainterState state;
    painter::fill_character_palette(state);
    return state;
}

// ---------------------------------------------------------------------------

TEST(CheckDataCharacter, AcceptsThePictureCharactersOnly) {
    struct Case {
        Byte character;
        Byte invalid;
    };
    const Case cases[] = {
        {'9', 0}, {'8', 0}, {'X', 0}, {'Y', 0}, {'B', 0}, {'O', 0}, {'.', 0}, {'+', 0},
        {'-', 0}, {'C', 0}, {'R', 0}, {'D', 0}, {'$', 0}, {'Z', 0}, {'*', 0}, {' ', 0},
        // The comma is admitted by the data loop itself, not by the check.
        {',', 1},
        // Lower case is upper-cased before the check; the check itself takes upper case only.
        {'x', 1}, {'b', 1}, {'z', 1},
        {'0', 1}, {'1', 1}, {'7', 1}, {'A', 1}, {'E', 1}, {'N', 1}, {'S', 1}, {'/', 1}, {'=', 1},
        {0x00, 1}, {0x1A, 1}, {0x7F, 1}, {0xB0, 1}, {0xFF, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(painter::check_data_character(c.character), c.invalid) << "character " << int{c.character};
}

// ---------------------------------------------------------------------------

// A fixture whose form has, on row 1, the text "ABCD" in attribute 1Eh under
// the pictures "9999"; the cursor on row 1, column 1.
class DataLoop : public ::testing::Test {
protected:
    void SetUp() override {
        painter::reset_field_input();
        state = started_state();
        put(state.form.screen_text, 1, 1, "ABCD");
        put(state.form.screen_pictures, 1, 1, "9999");
        std::fill_n(state.form.screen_attributes.begin(), 4, Byte{0x1E});
    }
    void at(int row, int column, int view_top = 0) { painter_tests::place_cursor(state, row, column, view_top); }
    Byte picture(int row, int column) const { return state.form.screen_pictures[cell_offset(row, column)]; }

    // Plays a script that ends the loop.
    void play(harness::HeadlessSession& session) {
        painter::edit_data_loop(state);
        EXPECT_EQ(session.events_left(), 0u) << "keys left over";
    }
    // Plays a script that runs out inside the loop or a dialog.
    void play_until_exhausted() { EXPECT_THROW(painter::edit_data_loop(state), pc::ScriptExhausted); }

    harness::TemporaryDirectory directory_{"quorvane-data-mode"};
    PainterState state;
};

// A typed character, upper-cased, is stored in the pictures when it is a
// picture character or the comma; anything else is ignored without a sound.
// The text and the attributes never change.
TEST_F(DataLoop, TypingStoresPictureCharactersUpperCased) {
    struct Case {
        const char* keys;
        const char* row_1;  // the pictures of columns 1-8
        int column;
        bool modifies;
    };
    const Case cases[] = {
        {"\"x\"", "X999    ", 2, true},
        {"\"y\"", "Y999    ", 2, true},
        {"\" \"", " 999    ", 2, true},
        {"\",\"", ",999    ", 2, true},
        {"\"crdb\"", "CRDB    ", 5, true},
        {"\"$z*.+-bo\"", "$Z*.+-BO", 9, true},
        {"\"98\"", "9899    ", 3, true},
        {"\"a\"", "9999    ", 1, false},
        {"\"7e/=\"", "9999    ", 1, false},
        {"0xB0", "9999    ", 1, false},
        {"0x1A/0x2C", "9999    ", 1, false},
        {"\"a\" \"x\"", "X999    ", 2, true},
        // The keypad's 8 carries Up's scan code, which is tested first; its 9 and
        // its point (Del's scan code) are picture characters.
        {"NumLock KP8", "9999    ", 1, false},
        {"NumLock KP9", "9999    ", 2, true},
        {"NumLock KP.", ".999    ", 2, true},
    };
    const FormImage before = state.form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        harness::HeadlessSession session(std::string(c.keys) + " F2");
        play(session);
        EXPECT_EQ(row_string(state.form.screen_pictures, 1, 1, 8), c.row_1);
        EXPECT_EQ(state.column_digits, c.column);
        EXPECT_EQ(state.modified_flag, c.modifies ? 'Y' : 'N');
        EXPECT_EQ(state.form.screen_text, before.screen_text);
        EXPECT_EQ(state.form.screen_attributes, before.screen_attributes);
        EXPECT_TRUE(session.tones().empty());
    }
}

TEST_F(DataLoop, KeysReachTheirHandlers) {
    using Effect = std::function<bool(const PainterState&, const harness::HeadlessSession&)>;
    struct Case {
        const char* keys;
        Effect effect;
        bool modifies;
    };
    auto pictures = [](const PainterState& s, int row) { return row_string(s.form.screen_pictures, row, 1, 4); };
    auto text = [](const PainterState& s, int row) { return row_string(s.form.screen_text, row, 1, 4); };
    auto attribute = [](const PainterState& s, int row) { return s.form.screen_attributes[cell_offset(row, 1)]; };
    const Case cases[] = {
        // Backspace at column 1 gives the cell back its snapshot (blank) and keeps the picture for F7.
        {"Backspace", [&](const PainterState& s, auto&) { return pictures(s, 1) == " 999" && s.retype_stack.count == 1 && s.retype_stack.top() == '9' && s.column_digits == 1; }, true},
        {"Tab", [](const PainterState& s, auto&) { return s.column_digits == 5; }, false},
        {"Tab Tab Shift-Tab", [](const PainterState& s, auto&) { return s.column_digits == 5; }, false},
        {"Enter", [](const PainterState& s, auto&) { return s.row_digits == 2 && s.column_digits == 1; }, false},
        {"Down Right", [](const PainterState& s, auto&) { return s.row_digits == 2 && s.column_digits == 2; }, false},
        {"Left", [](const PainterState& s, auto&) { return s.column_digits == 80; }, false},
        {"Up", [](const PainterState& s, auto&) { return s.row_digits == 21; }, false},
        {"Down Right Home", [](const PainterState& s, auto&) { return s.row_digits == 1 && s.column_digits == 1; }, false},
        // End looks at the text, also in data mode.
        {"End", [](const PainterState& s, auto&) { return s.column_digits == 5; }, false},
        {"Del", [&](const PainterState& s, auto&) { return pictures(s, 1) == "999 " && s.restore_character_stack.top().character == '9' && s.restore_character_stack.top().attribute == 0x1E; }, true},
        {"F3", [&](const PainterState& s, auto&) { return pictures(s, 1) == "    " && pictures(s, 2) == "9999" && text(s, 1) == "ABCD" && attribute(s, 1) == 0x1E; }, true},
        {"F4", [&](const PainterState& s, auto&) { return pictures(s, 1) == "    " && text(s, 1) == "ABCD" && attribute(s, 1) == 0x07 && s.restore_line_stack.count == 1; }, true},
        {"F5", [&](const PainterState& s, auto&) { return pictures(s, 1) == "9999" && pictures(s, 2) == "9999"; }, true},
        {"F4 F6", [&](const PainterState& s, auto&) { return pictures(s, 1) == "9999" && attribute(s, 1) == 0x1E && s.restore_line_stack.count == 0; }, true},
        // Empty stacks thud; the form still counts as changed.
        {"F6", [](const PainterState&, const harness::HeadlessSession& h) { return thuds(h) == 1; }, true},
        {"F7", [](const PainterState&, const harness::HeadlessSession& h) { return thuds(h) == 1; }, true},
        {"F8", [](const PainterState&, const harness::HeadlessSession& h) { return thuds(h) == 1; }, true},
        {"F9", [&](const PainterState& s, auto&) { return pictures(s, 1) == " 999" && s.column_digits == 2; }, true},
        {"Del F8", [&](const PainterState& s, auto&) { return pictures(s, 1) == "999 " && s.column_digits == 2; }, true},
        {"Alt-F2", [](const PainterState& s, auto&) { return s.blink_enabled == 0; }, false},
        {"Alt-F10", [](const PainterState& s, auto&) { return s.active_foreground == 0; }, false},
        {"Alt-F8", [](const PainterState& s, auto&) { return s.active_attribute == 0x17; }, false},
        {"Alt-F7", [](const PainterState& s, auto&) { return s.active_attribute == 0x87; }, false},
        {"Alt-F9", [](const PainterState& s, auto&) { return s.active_attribute == 0x0F; }, false},
        // Ctrl-F9 reads the text of the cell, with the active attribute.
        {"Ctrl-F9", [](const PainterState& s, auto&) { return s.restore_character_stack.count == 1 && s.restore_character_stack.top().character == 'A' && s.restore_character_stack.top().attribute == 0x07; }, false},
        {"Ctrl-F10", [](const PainterState& s, auto&) { return s.active_attribute == 0x1E; }, false},
        {"Ctrl-F3", [](const PainterState& s, auto&) { return s.selected_character == 32; }, false},
        {"Ctrl-F4", [](const PainterState& s, auto&) { return s.selected_character == 34; }, false},
        // The palette's character goes into the pictures unchecked, and changes the form.
        {"Ctrl-F5", [&](const PainterState& s, auto&) { return pictures(s, 1) == "!999"; }, true},
        // The dialogs take the Esc that leaves them: the loop then reads the F2.
        {"Alt-F6 Esc", [&](const PainterState& s, auto&) { return pictures(s, 1) == "9999" && text(s, 1) == "ABCD"; }, true},
        {"Ctrl-F6 Esc", [&](const PainterState& s, auto&) { return text(s, 1) == "ABCD"; }, true},
        {"Alt-F3 Esc", [&](const PainterState& s, auto&) { return pictures(s, 1) == "9999"; }, false},
        {"Alt-F4 Esc", [&](const PainterState& s, auto&) { return pictures(s, 1) == "9999"; }, false},
        {"Alt-F5 Esc", [&](const PainterState& s, auto&) { return pictures(s, 1) == "9999"; }, false},
        {"Ins", [](const PainterState& s, auto&) { return s.insert_on() && s.column_digits == 1; }, false},
        // Keys without a row in the table do nothing.
        {"Alt-F1 Ctrl-F1 Ctrl-End PgUp Alt-A Ctrl-A", [&](const PainterState& s, auto&) { return s.menus_visible_flag == 1 && s.row_digits == 1 && s.column_digits == 1 && pictures(s, 1) == "9999"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        harness::HeadlessSession session(std::string(c.keys) + " F2");
        play(session);
        EXPECT_TRUE(c.effect(state, session));
        EXPECT_EQ(state.modified_flag, c.modifies ? 'Y' : 'N');
        EXPECT_TRUE(painter_tests::cursor_in_step(state));
    }
}

// Esc and F2 end the loop with the key left in PAINTER-KEY, the mode back
// to "Text" and the form shown as text again.
TEST_F(DataLoop, EscAndF2LeaveWithTheKey) {
    struct Case {
        const char* keys;
        svc::KeyCodePair key;
    };
    const Case cases[] = {{"Esc", {0x1B, 0x01}}, {"F2", {0x00, 0x3C}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        harness::HeadlessSession session(std::string("Right ") + c.keys);
        play(session);
        EXPECT_EQ(state.painter_key, c.key);
        EXPECT_EQ(std::string(state.edit_mode_word.begin(), state.edit_mode_word.end()), "Text");
        svc::KeyboardStatusFlags spaces;
        spaces.fill(' ');
        EXPECT_EQ(state.previous_keyboard_flags, spaces);
        EXPECT_EQ(harness::row_text(0, 0, 4), "ABCD");
        EXPECT_EQ(state.column_digits, 2);
    }
}

// On entry the form shows the pictures over the text, the status line says
// "Data", and the data menu is on rows 22 to 24.
TEST_F(DataLoop, ScreenOnEntry) {
    {
        state = started_state();
        harness::HeadlessSession session;
        play_until_exhausted();
        EXPECT_EQ(harness::screen_text() + "\n" + harness::screen_attributes(), golden("data_menu.txt"));
    }
    SetUp();
    harness::HeadlessSession session;
    play_until_exhausted();
    EXPECT_EQ(harness::row_text(0, 0, 5), "9999 ");
    EXPECT_EQ(harness::row_attributes(0, 0, 5), "1E1E1E1E07");
    EXPECT_EQ(std::string(state.edit_mode_word.begin(), state.edit_mode_word.end()), "Data");
}

// Held Ctrl and Alt show the menus of text mode; releasing them brings the
// data menu back without a key.
TEST_F(DataLoop, MenusFollowTheShiftKeys) {
    struct Case {
        const char* keys;
        const char* row_23_starts;
        const char* row_24_starts;
    };
    const Case cases[] = {
        {"", "F6=Restore-Line", "X:Y:9:8=Data-Character"},
        {"Hold-Alt", "F5=Generate-COBOL", "F10=Foreground"},
        {"Hold-Ctrl", "F6=Draw-Lines", "\x01"},
        {"Hold-Ctrl Hold-Alt", "F6=Draw-Lines", "\x01"},
        {"Hold-Alt Release-Alt", "F6=Restore-Line", "X:Y:9:8=Data-Character"},
        {"Hold-Ctrl Release-Ctrl", "F6=Restore-Line", "X:Y:9:8=Data-Character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        harness::HeadlessSession session(c.keys);
        state = started_state();
        play_until_exhausted();
        const std::string row_23 = harness::row_text(23, 0, 80);
        EXPECT_EQ(row_23.rfind(c.row_23_starts, 0), 0u) << row_23;
        const std::string row_24 = harness::row_text(24, 0, 80);
        const std::string expected_24 = c.row_24_starts[0] == '\x01' ? harness::glyph(1) : c.row_24_starts;
        EXPECT_EQ(row_24.rfind(expected_24, 0), 0u) << row_24;
    }
}

// With the menus hidden the status line and the menus are not drawn by the
// poll, but the loop's start still puts the data menu on rows 22 to 24.
TEST_F(DataLoop, MenusHiddenStillShowTheDataMenuAtTheStart) {
    state.menus_visible_flag = 0;
    put(state.form.screen_text, 22, 1, "ROW 22");
    harness::HeadlessSession session("Hold-Alt");
    play_until_exhausted();
    EXPECT_EQ(harness::row_text(21, 0, 6), "ROW 22");
    EXPECT_EQ(harness::row_text(22, 0, 7), "F1=Help");
    EXPECT_EQ(harness::row_text(24, 0, 7), "X:Y:9:8");
}

// ---------------------------------------------------------------------------

// F10 on the form: row 3 holds the pictures "XXXXX" in columns 5-9 (attribute
// 1Eh); the cursor is on row 3, column 5.
class Naming : public DataLoop {
protected:
    void SetUp() override {
        DataLoop::SetUp();
        put(state.form.screen_pictures, 3, 5, "XXXXX");
        std::fill_n(state.form.screen_attributes.begin() + cell_offset(3, 5), 5, Byte{0x1E});
        at(3, 5);
    }
};

TEST_F(Naming, NewEntryAtTheCursorUpperCased) {
    harness::HeadlessSession session("F10 \"cust-name\" Enter F2");
    play(session);
    EXPECT_EQ(entries_of(state.form), (std::vector<Entry>{{3, 5, "CUST-NAME"}}));
    EXPECT_EQ(full_name(state.form, 1), padded("CUST-NAME"));
    EXPECT_EQ(state.modified_flag, 'Y');
    // Nothing else of the layer changed.
    FormImage expected = started_state().form;
    set_entries(expected, {{3, 5, "CUST-NAME"}});
    EXPECT_EQ(state.form.screen_field_names, expected.screen_field_names);
}

TEST_F(Naming, ExistingEntryIsEditedInPlace) {
    set_entries(state.form, {{1, 1, "FIRST"}, {3, 5, "OLDNAME"}, {3, 6, "NEXT"}});
    harness::HeadlessSession session("F10 \"ab\" Enter F2");
    play(session);
    EXPECT_EQ(entries_of(state.form), (std::vector<Entry>{{1, 1, "FIRST"}, {3, 5, "ABDNAME"}, {3, 6, "NEXT"}}));
}

// Enter with a blank name still makes the entry; any key that ends the field
// other than Esc and F1 stores it.
TEST_F(Naming, BlankNameAndOtherEndingKeysStore) {
    for (const char* keys : {"F10 Enter F2", "F10 Tab F2", "F10 Down F2"}) {
        SCOPED_TRACE(keys);
        SetUp();
        harness::HeadlessSession session(keys);
        play(session);
        EXPECT_EQ(entries_of(state.form), (std::vector<Entry>{{3, 5, ""}}));
    }
}

TEST_F(Naming, EscChangesNoEntry) {
    {
        harness::HeadlessSession session("F10 \"abc\" Esc F2");
        play(session);
        EXPECT_EQ(painter::field_name_count(state.form), 0);
        EXPECT_EQ(state.form.screen_field_names, started_state().form.screen_field_names);
        EXPECT_EQ(state.modified_flag, 'Y');
    }
    SetUp();
    set_entries(state.form, {{3, 5, "KEEP"}});
    const FormImage before = state.form;
    harness::HeadlessSession session("F10 \"xyz\" Esc F2");
    play(session);
    EXPECT_EQ(state.form.screen_field_names, before.screen_field_names);
}

// With 62 entries and none for the cell F10 thuds and asks nothing: the F2
// after it ends the loop.  A count byte above 62 counts as 62.
TEST_F(Naming, FullTableThuds) {
    std::vector<Entry> full;
    for (int i = 1; i <= painter::max_field_names; ++i) full.push_back({10 + i % 10, i, "N" + std::to_string(i)});
    for (Byte count : {Byte{62}, Byte{200}}) {
        SCOPED_TRACE(int{count});
        SetUp();
        set_entries(state.form, full);
        painter::field_name_count(state.form) = count;
        const FormImage before = state.form;
        harness::HeadlessSession session("F10 F2");
        play(session);
        EXPECT_EQ(thuds(session), 1);
        EXPECT_EQ(state.form.screen_field_names, before.screen_field_names);
        EXPECT_EQ(harness::row_text(24, 0, 7), "X:Y:9:8");
    }
    // The table full, but the cell named by entry 62: that entry is edited.
    SetUp();
    full.back() = {3, 5, "LAST"};
    set_entries(state.form, full);
    harness::HeadlessSession session("F10 \"z\" Enter F2");
    play(session);
    EXPECT_EQ(thuds(session), 0);
    EXPECT_EQ(painter::field_name_count(state.form), 62);
    EXPECT_EQ(entries_of(state.form).back(), (Entry{3, 5, "ZAST"}));
}

// While the name is asked for, the data name window shows the name of the
// entry, and the field's run is marked in its attribute + 1; afterwards the
// form and the data menu are drawn again.
TEST_F(Naming, WindowAndMark) {
    set_entries(state.form, {{3, 5, "OLDNAME"}});
    {
        harness::HeadlessSession session("F10");
        play_until_exhausted();
        EXPECT_EQ(harness::row_text(22, 0, 80), "F1=Help  Esc" + std::string(68, ' '));
        EXPECT_EQ(harness::row_text(23, 0, 80), std::string(80, ' '));
        EXPECT_EQ(harness::row_text(24, 0, 80), "Data Name: [" + padded("OLDNAME") + "]" + std::string(37, ' '));
        for (int r = 22; r <= 24; ++r) {
            std::string all_0e;
            for (int i = 0; i < 80; ++i) all_0e += "0E";
            EXPECT_EQ(harness::row_attributes(r, 0, 80), all_0e) << r;
        }
        EXPECT_EQ(harness::row_text(2, 4, 6), "XXXXX ");
        EXPECT_EQ(harness::row_attributes(2, 3, 7), "071F1F1F1F1F07");
    }
    SetUp();
    harness::HeadlessSession session("F10 Enter");
    play_until_exhausted();
    EXPECT_EQ(harness::row_attributes(2, 4, 5), "1E1E1E1E1E");
    EXPECT_EQ(harness::row_text(24, 0, 7), "X:Y:9:8");
}

// F1 in the data loop shows help topic 16 (page 22), in the name prompt
// topic 15 (page 21); after the help the prompt goes on.
TEST_F(Naming, HelpTopics) {
    harness::HelpLibrary()
        .add_page(21, 0, 0, {"DATA NAME HELP"}, 0x70)
        .add_page(22, 0, 0, {"DATA MODE HELP"}, 0x70)
        .add_page(23, 0, 0, {"DATA MODE MORE"}, 0x70)
        .write(directory_.path() / "SORNEKA.SIL");
    {
        harness::HeadlessSession session("F1");
        play_until_exhausted();
        EXPECT_EQ(harness::row_text(0, 0, 14), "DATA MODE HELP");
    }
    {
        SetUp();
        harness::HeadlessSession session("F10 F1");
        play_until_exhausted();
        EXPECT_EQ(harness::row_text(0, 0, 14), "DATA NAME HELP");
    }
    SetUp();
    harness::HeadlessSession session("F1 Esc F10 F1 Esc \"ab\" Enter F2");
    play(session);
    EXPECT_EQ(entries_of(state.form), (std::vector<Entry>{{3, 5, "AB"}}));
}

// ---------------------------------------------------------------------------

// The mark of the field at the cursor: which cells of the row it covers.
TEST(MarkDataField, MarksTheRunFromTheCursor) {
    struct Case {
        const char* pictures;  // from column 1
        int column;            // the cursor
        int first;             // first marked column, 0 for none
        int last;
    };
    const Case cases[] = {
        {"9999  X", 1, 1, 4},
        {"9999  X", 3, 3, 4},
        {"999988", 1, 1, 4},
        // The cursor on the first cell of a twin field: its own cell is a boundary.
        {"999988", 5, 0, 0},
        {"999988", 6, 6, 6},
        {"XXYYXX", 1, 1, 2},
        {"XXYYXX", 3, 0, 0},
        {"XXYYXX", 4, 4, 4},
        // Editing characters stay inside the field; 9 next to X is no boundary.
        {"X.X,X+Z*9CRDB$X", 1, 1, 15},
        // In column 1 there is nothing on the left.
        {"8999", 1, 1, 1},
        {"  99", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pictures) + " from " + std::to_string(c.column));
        harness::HeadlessSession session;
        PainterState state;
        put(state.form.screen_pictures, 7, 1, c.pictures);
        painter_tests::place_cursor(state, 7, c.column);
        painter::mark_data_field(state);
        for (int col = 1; col <= 20; ++col) {
            const bool marked = c.first != 0 && col >= c.first && col <= c.last;
            const std::string glyph = marked ? std::string(1, c.pictures[col - 1]) : " ";
            EXPECT_EQ(harness::row_text(6, col - 1, 1), glyph) << col;
            EXPECT_EQ(harness::row_attributes(6, col - 1, 1), marked ? "08" : "07") << col;
        }
    }
}

// The mark follows the view, runs to column 80 and no further, and the
// attribute + 1 wraps from FFh to 00h.
TEST(MarkDataField, EdgesOfTheRowAndTheAttribute) {
    harness::HeadlessSession session;
    PainterState state;
    std::fill_n(state.form.screen_pictures.begin() + cell_offset(25, 1), 80, Byte{'9'});
    state.form.screen_attributes[cell_offset(25, 80)] = 0xFF;
    painter_tests::place_cursor(state, 25, 77, 4);
    painter::mark_data_field(state);
    EXPECT_EQ(harness::row_text(20, 75, 5), " 9999");
    EXPECT_EQ(harness::row_attributes(20, 75, 5), "0708080800");
    EXPECT_EQ(harness::row_text(21, 0, 1), " ");
}

// ---------------------------------------------------------------------------

// The entries follow the pictures through the editing keys of the data loop.
// Entries A to F stand on rows 4, 5 (three), 6 and 25; the cursor on row 5,
// column 10, unless the case puts it elsewhere.
TEST_F(DataLoop, FieldNamesFollowTheEditingKeys) {
    const std::vector<Entry> base = {{4, 10, "A"}, {5, 3, "B"}, {5, 10, "C"}, {5, 80, "D"}, {6, 10, "E"}, {25, 1, "F"}};
    struct Case {
        const char* keys;
        int row;
        std::vector<Entry> expected;
    };
    const Case cases[] = {
        {"\"9\"", 5, base},
        // Insert: the entries at or right of the cursor move right; the one pushed to 81 goes.
        {"Ins \"9\"", 5, {{4, 10, "A"}, {5, 3, "B"}, {5, 11, "C"}, {6, 10, "E"}, {25, 1, "F"}}},
        // Del on the first cell of C removes it; D moves left.
        {"Del", 5, {{4, 10, "A"}, {5, 3, "B"}, {5, 79, "D"}, {6, 10, "E"}, {25, 1, "F"}}},
        {"Left Del", 5, {{4, 10, "A"}, {5, 3, "B"}, {5, 9, "C"}, {5, 79, "D"}, {6, 10, "E"}, {25, 1, "F"}}},
        {"F3", 5, {{4, 10, "A"}, {6, 3, "B"}, {6, 10, "C"}, {6, 80, "D"}, {7, 10, "E"}}},
        {"F5", 5, {{4, 10, "A"}, {6, 3, "B"}, {6, 10, "C"}, {6, 80, "D"}, {7, 10, "E"}}},
        {"F4", 5, {{4, 10, "A"}, {5, 10, "E"}, {24, 1, "F"}}},
        {"F4 F6", 5, base},
        // Restored elsewhere, the row brings its entries along, each in its old place in the table.
        {"F4 Up F6", 5, {{5, 10, "A"}, {4, 3, "B"}, {4, 10, "C"}, {4, 80, "D"}, {6, 10, "E"}, {25, 1, "F"}}},
        {"F4 F4 F6 F6", 5, base},
        // On row 25 Repeat-Line has no row for the copy: the row keeps its entries.
        {"F5", 25, base},
        {"F3", 25, {{4, 10, "A"}, {5, 3, "B"}, {5, 10, "C"}, {5, 80, "D"}, {6, 10, "E"}}},
        {"F4", 25, {{4, 10, "A"}, {5, 3, "B"}, {5, 10, "C"}, {5, 80, "D"}, {6, 10, "E"}}},
        {"F4 F6", 25, base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " on row " + std::to_string(c.row));
        SetUp();
        set_entries(state.form, base);
        if (c.row == 25)
            at(25, 1, 4);
        else
            at(c.row, 10);
        harness::HeadlessSession session(std::string(c.keys) + " F2");
        play(session);
        EXPECT_EQ(entries_of(state.form), c.expected);
    }
}

// ---------------------------------------------------------------------------

// A form with random text and attributes (any byte), random pictures and
// random field names, several to a row at times.
void random_form(FormImage& form, std::mt19937& random) {
    static constexpr std::string_view pictures = "98XYBO.+-CRD$Z*, ";
    for (int i = 0; i < painter::layer_bytes; ++i) {
        form.screen_text[i] = static_cast<Byte>(random());
        form.screen_attributes[i] = static_cast<Byte>(random());
        form.screen_pictures[i] = random() % 3 == 0 ? pictures[random() % pictures.size()] : ' ';
    }
    form.screen_field_names.fill(' ');
    const int count = 20 + static_cast<int>(random() % (painter::max_field_names - 19));
    painter::field_name_count(form) = static_cast<Byte>(count);
    for (int i = 1; i <= count; ++i) {
        const painter::FieldNameEntry entry = painter::field_name_entry(form, i);
        entry.row() = static_cast<Byte>(1 + random() % 25);
        entry.column() = static_cast<Byte>(1 + random() % 80);
        for (Byte& b : entry.name()) b = static_cast<Byte>('A' + random() % 26);
    }
}

// Deletes rows of a throw-away form until the restore stack is full, and
// puts the form back: the next Delete-Line drops the oldest row.
void fill_restore_stack(PainterState& state, std::mt19937& random) {
    const FormImage kept = state.form;
    const int row = state.row_digits, column = state.column_digits;
    const Byte cursor_row = state.cursor_row, cursor_column = state.cursor_column, view_top = state.view_top;
    random_form(state.form, random);
    while (state.restore_line_stack.count < 25) {
        painter_tests::place_cursor(state, 1 + static_cast<int>(random() % 21), 1);
        painter::delete_line(state);
    }
    state.form = kept;
    state.row_digits = row;
    state.column_digits = column;
    state.cursor_row = cursor_row;
    state.cursor_column = cursor_column;
    state.view_top = view_top;
}

// F4 then F6 in the data loop give back all four layers, names included, on
// every row and in every view, whatever the stack held.
TEST_F(DataLoop, DeleteThenRestoreLineIsARoundTrip) {
    std::mt19937 random(20240517);
    for (int trial = 0; trial < 4; ++trial) {
        SetUp();
        painter::set_text(state.edit_mode_word, "Data");
        fill_restore_stack(state, random);
        random_form(state.form, random);
        const FormImage original = state.form;
        for (int row = 1; row <= 25; ++row) {
            SCOPED_TRACE("trial " + std::to_string(trial) + ", row " + std::to_string(row));
            const int lowest = std::max(0, row - 21);
            const int highest = std::min(4, row - 1);
            at(row, 1 + static_cast<int>(random() % 80), lowest + static_cast<int>(random() % (highest - lowest + 1)));
            const int stacked = state.restore_line_stack.count;
            harness::HeadlessSession session("F4 F6 F2");
            play(session);
            EXPECT_EQ(state.restore_line_stack.count, std::min(stacked, 24));
            ASSERT_EQ(state.form.screen_text, original.screen_text);
            ASSERT_EQ(state.form.screen_attributes, original.screen_attributes);
            ASSERT_EQ(state.form.screen_pictures, original.screen_pictures);
            ASSERT_EQ(state.form.screen_field_names, original.screen_field_names);
        }
    }
}

// Rows deleted and restored in data mode.
class RestoreLineNames : public ::testing::Test {
protected:
    RestoreLineNames() {
        state.keyboard_status_flags.fill('N');
        painter::set_text(state.edit_mode_word, "Data");
    }
    harness::HeadlessSession session;
    PainterState state;
};

// 26 rows deleted in data mode, each with its named field: Restore-Line
// brings back the last 25, newest first, each with its name; the first is lost.
TEST_F(RestoreLineNames, TheStackKeepsTheNamesOfItsLast25Rows) {
    painter_tests::place_cursor(state, 1, 1);
    for (int k = 1; k <= 26; ++k) {
        put(state.form.screen_pictures, 1, 1, "99 " + std::to_string(k));
        set_entries(state.form, {{1, 1, "NAME" + std::to_string(k)}});
        painter::delete_line(state);
        ASSERT_EQ(painter::field_name_count(state.form), 0);
    }
    for (int k = 26; k >= 2; --k) {
        painter::restore_line(state);
        EXPECT_EQ(entries_of(state.form).front(), (Entry{1, 1, "NAME" + std::to_string(k)}));
    }
    std::vector<Entry> expected;
    for (int k = 2; k <= 26; ++k) expected.push_back({k - 1, 1, "NAME" + std::to_string(k)});
    EXPECT_EQ(entries_of(state.form), expected);
    painter::restore_line(state);
    EXPECT_EQ(thuds(session), 1);
    EXPECT_EQ(entries_of(state.form), expected);
}

// A row deleted at the third place of the table, restored once the table
// has shrunk to one entry: its name comes back as the second entry, in use,
// and no blank entry is counted.
TEST_F(RestoreLineNames, ATableThatShrankTakesTheNameAtItsEnd) {
    painter_tests::place_cursor(state, 5, 1);
    set_entries(state.form, {{1, 1, "A"}, {2, 1, "B"}, {5, 1, "C"}});
    painter::delete_line(state);
    state.form.screen_field_names.fill(' ');
    set_entries(state.form, {{10, 1, "X"}});
    painter::restore_line(state);
    EXPECT_EQ(entries_of(state.form), (std::vector<Entry>{{11, 1, "X"}, {5, 1, "C"}}));
}

// The names go back only into a table with room, in their places while
// there is room; a row restored in text mode brings no names, and a row
// deleted in text mode restores none in data mode.
TEST_F(RestoreLineNames, RoomAndModes) {
    painter_tests::place_cursor(state, 5, 1);
    auto data_mode = [&] { painter::set_text(state.edit_mode_word, "Data"); };
    auto text_mode = [&] { painter::set_text(state.edit_mode_word, "Text"); };

    // Room for one of the row's two names.
    data_mode();
    set_entries(state.form, {{5, 1, "P"}, {2, 2, "Q"}, {5, 9, "R"}});
    painter::delete_line(state);
    std::vector<Entry> many = entries_of(state.form);
    for (int i = 0; many.size() < 61; ++i) many.push_back({1, 10 + i, "M" + std::to_string(i)});
    set_entries(state.form, many);
    painter::restore_line(state);
    ASSERT_EQ(painter::field_name_count(state.form), 62);
    EXPECT_EQ(entries_of(state.form)[0], (Entry{5, 1, "P"}));
    EXPECT_EQ(entries_of(state.form)[1], (Entry{2, 2, "Q"}));
    EXPECT_EQ(entries_of(state.form)[2].name, "M0");

    // Deleted in data mode, restored in text mode: the names are not brought back
    // and nothing else moves.
    set_entries(state.form, {{5, 1, "P"}, {7, 7, "S"}});
    painter::delete_line(state);
    text_mode();
    painter::restore_line(state);
    EXPECT_EQ(entries_of(state.form), (std::vector<Entry>{{6, 7, "S"}}));

    // Deleted in text mode, restored in data mode: the names below move down, none come back.
    painter::delete_line(state);
    data_mode();
    painter::restore_line(state);
    EXPECT_EQ(entries_of(state.form), (std::vector<Entry>{{7, 7, "S"}}));
}

}  // namespace
