// TIBRALO, the menu object: the definition window and its checks, the
// termination keys, the marking of the options, and the copybook, compiled
// and run by cobc to see that its tables line up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cobol_compiler.hpp"
#include "generators/menu/key_names.hpp"
#include "generators/menu/menu_object.hpp"
#include "pc/programs.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

namespace fs = std::filesystem;
using svc::KeyCodePair;

std::vector<std::string> directory_entries() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::current_path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int thuds(const harness::HeadlessSession& session) {
    return static_cast<int>(std::count_if(session.tones().begin(), session.tones().end(),
                                          [](const pc::Tone& t) { return t.frequency_hz == 100; }));
}

std::string padded(std::string_view text, std::size_t width) {
    std::string s(text);
    s.resize(width, ' ');
    return s;
}

// A menu of two options painted on the form: "File Open" on screen row 2
// from column 9, "Exit" on row 3 from column 9.
TestForm two_option_form(std::string_view name = "MAIN") {
    TestForm form(name);
    form.paint(3, 10, "File Open", 0x1F).paint(4, 10, "Exit", 0x1E);
    form.paint(1, 1, "Main menu", 0x07);
    return form;
}

// The whole dialog for that menu: two options, highlight 1F, the ten
// termination keys, both options marked (the second right to left), F10.
const std::string entries_keys = "\"2\" Enter \"1f\"";
const std::string termination_keys = "F7 F1 Shift-F1 Alt-F1 Ctrl-F4 Ins Esc Enter \"a\" PgDn Up";
const std::string marking_keys =
    "F8 Down*2 Right*9 Enter Right*8 Enter \"f\" Alt-F Down Left*5 Enter Left*3 Enter \"x\" Alt-X";
const std::string whole_dialog = entries_keys + " " + termination_keys + " " + marking_keys + " F10";

class MenuObjectTest : public ::testing::Test {
protected:
    harness::TemporaryDirectory directory{"menu-object-test"};
};

TEST_F(MenuObjectTest, EscFirstShowsTheWindowAndWritesNothing) {
    TestForm form = two_option_form();
    const TestForm before = form;
    harness::HeadlessSession session("Esc");
    auto areas = form.areas();
    EXPECT_EQ(menu::menu_definition_control(areas.data(), 3), 0);
    EXPECT_EQ(session.events_left(), 0u);
    EXPECT_TRUE(directory_entries().empty());
    EXPECT_EQ(form.text, before.text);
    EXPECT_EQ(form.attributes, before.attributes);

    std::string upper_half;
    for (int i = 0; i < 48; ++i) upper_half += harness::glyph(0xDF);
    EXPECT_EQ(harness::row_text(5, 14, 48), upper_half);
    EXPECT_EQ(harness::row_text(6, 14, 48), std::string(11, ' ') + "Menu Object Definition Control" + std::string(7, ' '));
    EXPECT_EQ(harness::row_text(9, 14, 31), "    Number of menu options :   ");
    EXPECT_EQ(harness::row_text(10, 14, 41), "       Highlight attribute :     (In hex)");
    EXPECT_EQ(harness::row_text(13, 14, 48), padded("  F1=Help  F7=Term-Keys  F8=Mark-Options", 48));
    EXPECT_EQ(harness::row_text(14, 14, 48), padded("  F10=Generate-Menu  Esc=Cancel", 48));
    EXPECT_EQ(harness::row_attributes(14, 16, 4), "6E6E6E6F");
    EXPECT_EQ(harness::row_attributes(14, 35, 4), "6E6E6E6F");
    EXPECT_EQ(harness::row_attributes(13, 16, 3), "6E6E6F");
    // The count entry current (Esc leaves it so), the attribute entry not.
    EXPECT_EQ(harness::row_attributes(9, 43, 2), "0F0F");
    EXPECT_EQ(harness::row_attributes(10, 43, 2), "6F6F");
}

// The two entries as typed, and what the keys that end the input meet:
// accepted, or refused with a thud and the cursor put into the entry at
// fault, except Esc and F1.
struct EntryCase {
    const char* name;
    std::string count_keys;
    std::string attribute_keys;
    bool accepted;
    std::string shown_count;      // afterwards
    std::string shown_attribute;
    int current_entry;  // 1 the count, 2 the attribute
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

const EntryCase entry_cases[] = {
    {"TwoDigits", "\"02\"", "\"1F\"", true, "02", "1F", 1},
    {"OneDigitIsTheUnits", "\"7\"", "\"70\"", true, "07", "70", 1},
    {"TwentyFive", "\"25\"", "\"0f\"", true, "25", "0F", 1},
    {"LowerCaseHexIsUpperCased", "\"10\"", "\"ab\"", true, "10", "AB", 1},
    {"One", "\"01\"", "\"1F\"", false, "01", "1F", 1},
    {"TwentySix", "\"26\"", "\"1F\"", false, "26", "1F", 1},
    {"Zero", "\"0\"", "\"1F\"", false, "00", "1F", 1},
    {"Blank", "", "\"1F\"", false, "00", "1F", 1},
    {"BlankTens", "Space \"5\"", "\"1F\"", false, " 5", "1F", 1},
    {"LetterInTheCount", "\"1A\"", "\"1F\"", false, "1A", "1F", 1},
    {"SignInTheCount", "\"+5\"", "\"1F\"", false, "+5", "1F", 1},
    {"OneHexDigit", "\"5\"", "\"F\"", false, "05", "F ", 2},
    {"BlankAttribute", "\"5\"", "", false, "05", "  ", 2},
    {"NotHex", "\"5\"", "\"G0\"", false, "05", "G0", 2},
    {"BlankFirstHexDigit", "\"5\"", "Space \"7\"", false, "05", " 7", 2},
};

class MenuEntries : public MenuObjectTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(MenuEntries, AreAcceptedOrRefuseEveryKeyButEscAndF1) {
    const EntryCase& c = GetParam();
    std::vector<int> topics;
    pc::programs::register_program("SORNEKA", [&](unsigned char* const* areas, int count) {
        if (count >= 1) topics.push_back(areas[0][0]);
        return 0;
    });
    TestForm form = two_option_form();
    // Home Down reaches the attribute entry however much of the count was
    // typed; Home brings the cursor back to the count.  Good entries let the
    // steps run, so only F9 is tried with them.
    harness::HeadlessSession session(c.count_keys + " Home Down " + c.attribute_keys + " Home " +
                                     (c.accepted ? "F9" : "F9 F7 F8 F10 Ctrl-J") + " F1 Esc");
    auto areas = form.areas();
    menu::menu_definition_control(areas.data(), 3);
    pc::programs::unregister_program("SORNEKA");
    EXPECT_EQ(session.events_left(), 0u);
    EXPECT_EQ(thuds(session), c.accepted ? 0 : 5);
    EXPECT_EQ(topics, std::vector<int>{18});
    EXPECT_EQ(harness::row_text(9, 43, 2), c.shown_count);
    EXPECT_EQ(harness::row_text(10, 43, 2), c.shown_attribute);
    const bool count_current = harness::row_attributes(9, 43, 2) == "0F0F";
    const bool attribute_current = harness::row_attributes(10, 43, 2) == "0F0F";
    EXPECT_EQ(count_current, c.current_entry == 1);
    EXPECT_EQ(attribute_current, c.current_entry == 2);
    EXPECT_TRUE(directory_entries().empty());
}

INSTANTIATE_TEST_SUITE_P(EntryTable, MenuEntries, ::testing::ValuesIn(entry_cases),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(MenuObjectTest, F1ShowsHelpTopicEighteenAndComesBackToTheCurrentEntry) {
    std::vector<int> topics;
    pc::programs::register_program("SORNEKA", [&](unsigned char* const* areas, int count) {
        if (count >= 1) topics.push_back(areas[0][0]);
        return 0;
    });
    TestForm form = two_option_form();
    run_module(menu::menu_definition_control, form, "Tab F1 \"7\" F1 Esc");
    pc::programs::unregister_program("SORNEKA");
    EXPECT_EQ(topics, (std::vector<int>{18, 18}));
    EXPECT_EQ(harness::row_text(10, 43, 2), "7 ");
    EXPECT_EQ(harness::row_attributes(10, 43, 2), "0F0F");
    EXPECT_TRUE(directory_entries().empty());
}

// F10 writes only when every option of the count is marked: before F8, and
// after the count was raised past what F8 marked, it is refused with a thud.
TEST_F(MenuObjectTest, F10IsRefusedUntilEveryOptionIsMarked) {
    TestForm form = two_option_form();
    const std::string mark_two = "F8 Enter Enter \"a\" \"b\" Down Enter Enter \"c\" \"d\"";
    harness::HeadlessSession session(entries_keys + " F10 " + mark_two + " Home \"03\" F10 Home \"02\" F10");
    auto areas = form.areas();
    menu::menu_definition_control(areas.data(), 3);
    EXPECT_EQ(session.events_left(), 0u);
    EXPECT_EQ(thuds(session), 2);
    const auto lines = records(read_generated_text("MAIN.MNU"));
    EXPECT_EQ(lines.size(), 48u);
}

TEST_F(MenuObjectTest, AFormWithoutAUsableNameWritesNothingAndSaysSo) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "Error : The form needs a name before code can be generated."},
        {" MAIN", "Error : The form needs a name before code can be generated."},
        {"A^B", "Error : A form name for code must be letters, digits, - and _ only."},
        {"-M", "Error : A form name for code must be letters, digits, - and _ only."},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(std::string(name));
        TestForm form = two_option_form(name);
        harness::HeadlessSession session("Enter");
        auto areas = form.areas();
        menu::menu_definition_control(areas.data(), 3);
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_EQ(harness::row_text(22, 0, static_cast<int>(message.size())), message);
        EXPECT_TRUE(directory_entries().empty());
    }
}

// The termination keys: each key's stored code (character upper-cased) and
// the name it is shown with.
struct TerminationCase {
    const char* key;
    KeyCodePair stored;
    std::string_view name;
};

const TerminationCase termination_cases[] = {
    {"F1", {0x00, 0x3B}, "F1-KEY"},
    {"F10", {0x00, 0x44}, "F10-KEY"},
    {"Shift-F1", {0x00, 0x54}, "SHIFT-F1-KEY"},
    {"Shift-F10", {0x00, 0x5D}, "SHIFT-F10-KEY"},
    {"Alt-F1", {0x00, 0x68}, "ALT-F1-KEY"},
    {"Alt-F10", {0x00, 0x71}, "ALT-F10-KEY"},
    {"Ctrl-F4", {0x00, 0x61}, "CTRL-F4-KEY"},
    {"Ctrl-F10", {0x00, 0x67}, "CTRL-F10-KEY"},
    {"Ins", {0x00, 0x52}, "INSERT-KEY"},
    {"Del", {0x00, 0x53}, "DELETE-KEY"},
    {"Home", {0x00, 0x47}, "HOME-KEY"},
    {"End", {0x00, 0x4F}, "END-KEY"},
    {"PgUp", {0x00, 0x49}, "PAGE-UP-KEY"},
    {"PgDn", {0x00, 0x51}, "PAGE-DOWN-KEY"},
    // Keys outside the first 46 rows, and keys of no row, are unlisted.
    {"\"a\"", {'A', 0x1E}, "UNLISTED KEY"},
    {"\"A\"", {'A', 0x1E}, "UNLISTED KEY"},
    {"Esc", {0x1B, 0x01}, "UNLISTED KEY"},
    {"Enter", {0x0D, 0x1C}, "UNLISTED KEY"},
    {"Up", {0x00, 0x48}, "UNLISTED KEY"},
    {"Ctrl-Right", {0x00, 0x74}, "UNLISTED KEY"},
    {"Tab", {0x09, 0x0F}, "UNLISTED KEY"},
    {"Shift-Tab", {0x00, 0x0F}, "UNLISTED KEY"},
    {"Ctrl-Enter", {0x0A, 0x1C}, "UNLISTED KEY"},
    {"Ctrl-Backspace", {0x7F, 0x0E}, "UNLISTED KEY"},
    {"Alt-X", {0x00, 0x2D}, "UNLISTED KEY"},
    {"0xE9", {0xE9, 0x00}, "UNLISTED KEY"},
};

TEST(MenuTerminationKeys, StoreEachKeysCodeAndShowItsName) {
    constexpr std::size_t per_window = 10;
    const std::size_t count = std::size(termination_cases);
    for (std::size_t first = 0; first < count; first += per_window) {
        std::string script;
        std::vector<const TerminationCase*> window;
        for (std::size_t k = 0; k < per_window; ++k) {
            // The last window filled up with the first keys again.
            const TerminationCase& c = termination_cases[(first + k) % count];
            script += std::string(c.key) + " ";
            window.push_back(&c);
        }
        harness::HeadlessSession session(script);
        menu::MenuObject object;
        menu::get_termination_keys(object);
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_TRUE(object.termination_keys_read);
        EXPECT_EQ(harness::row_text(3, 15, 45), "       Menu Object - Termination Keys        ");
        for (std::size_t k = 0; k < per_window; ++k) {
            const TerminationCase& c = *window[k];
            SCOPED_TRACE(c.key);
            EXPECT_EQ(object.termination_keys[k], c.stored);
            const std::string number = k + 1 < 10 ? "0" + std::to_string(k + 1) : std::to_string(k + 1);
            const std::string line =
                "Term key " + number + " : X'" + menu::key_hex(c.stored) + "' " + padded(c.name, 20);
            EXPECT_EQ(harness::row_text(static_cast<int>(6 + k), 18, 42), line);
            EXPECT_EQ(harness::row_attributes(static_cast<int>(6 + k), 18, 1), "6F");
        }
    }
}

TEST(MenuTerminationKeys, TheDialogsKeysAreRowsOfTheTable) {
    EXPECT_EQ(menu::key_name_table[0].code, menu::key::f1);
    EXPECT_EQ(menu::key_name_table[6].code, menu::key::f7);
    EXPECT_EQ(menu::key_name_table[7].code, menu::key::f8);
    EXPECT_EQ(menu::key_name_table[9].code, menu::key::f10);
    EXPECT_EQ(menu::key_name_table[57].code, menu::key::esc);
    EXPECT_EQ(menu::key_name_table[46].code, menu::key::arrow_up);
    EXPECT_EQ(menu::key_name_table[47].code, menu::key::arrow_down);
    EXPECT_EQ(menu::key_name_table[48].code, menu::key::arrow_left);
    EXPECT_EQ(menu::key_name_table[49].code, menu::key::arrow_right);
    EXPECT_EQ(menu::key_name_table[58].code, menu::key::tab);
    EXPECT_EQ(menu::key_name_table[60].code, menu::key::enter);
    EXPECT_EQ(menu::key_name_table[61].code, menu::key::shift_tab);
    for (const auto& row : menu::key_name_table) {
        EXPECT_TRUE(row.name.ends_with("-KEY")) << row.name;
        EXPECT_LE(row.name.size(), 20u) << row.name;
    }
}

// Marking: the keys of one option (both marks and both hot keys) and the
// entry they give.
struct MarkCase {
    const char* name;
    std::string keys;
    int line, column, length;
    KeyCodePair hot_key_1{'A', 0x1E}, hot_key_2{'B', 0x30};
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

const MarkCase mark_cases[] = {
    {"SameCell", "Enter Enter", 0, 0, 1},
    {"EndOnALowerRow", "Right*10 Enter Down Right*9 Enter", 0, 10, 10},
    {"RightToLeftIsTakenFromTheLeftmostMark", "Right*30 Enter Left*9 Enter", 0, 21, 10},
    {"LeftAtColumnZeroWraps", "Left Enter Enter", 0, 79, 1},
    {"RightAtColumn79Wraps", "Left Right Enter Enter", 0, 0, 1},
    {"UpAtRowZeroWraps", "Up Enter Enter", 24, 0, 1},
    {"DownAtRow24Wraps", "Up Down Right Enter Enter", 0, 1, 1},
    {"TabAtColumn75", "Right*75 Tab Enter Enter", 0, 79, 1},
    {"TabAtColumn76DoesNotMove", "Right*76 Tab Enter Enter", 0, 76, 1},
    {"ShiftTabAtColumn4", "Right*4 Shift-Tab Enter Enter", 0, 0, 1},
    {"ShiftTabAtColumn3DoesNotMove", "Right*3 Shift-Tab Enter Enter", 0, 3, 1},
    {"OtherKeysDoNotMove", "\"q\" Esc PgDn Home Enter Enter", 0, 0, 1},
    {"FortyColumns", "Right*5 Enter Right*39 Enter", 0, 5, 40},
    {"LongerIsCutToForty", "Enter Right*50 Enter", 0, 0, 40},
    {"LongerRightToLeftIsCutFromTheLeftmostMark", "Right*79 Enter Left*60 Enter", 0, 19, 40},
    {"HotKeyLetterIsUpperCased", "Enter Enter", 0, 0, 1, {'X', 0x2D}, {0x1B, 0x01}},
};

class MenuMarking : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MenuMarking, GivesTheOptionEntry) {
    const MarkCase& c = GetParam();
    const bool own_hot_keys = std::string_view(c.name) == "HotKeyLetterIsUpperCased";
    harness::HeadlessSession session(c.keys + (own_hot_keys ? " \"x\" Esc" : " \"a\" \"b\""));
    menu::MenuObject object;
    object.option_count = 1;
    menu::mark_menu_options(object);
    EXPECT_EQ(session.events_left(), 0u);
    const menu::MenuOptionEntry& e = object.options[0];
    EXPECT_TRUE(e.marked);
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.column, c.column);
    EXPECT_EQ(e.length, c.length);
    EXPECT_EQ(e.hot_key_1, c.hot_key_1);
    EXPECT_EQ(e.hot_key_2, c.hot_key_2);
    EXPECT_FALSE(object.options[1].marked);
}

INSTANTIATE_TEST_SUITE_P(MarkTable, MenuMarking, ::testing::ValuesIn(mark_cases),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST(MenuMarkingPass, ShowsTheFormAndThePromptsAndGoesOnFromTheLastMark) {
    TestForm form = two_option_form();
    menu::MenuObject object;
    std::copy(form.text.begin(), form.text.end(), object.screen_text_copy.begin());
    std::copy(form.attributes.begin(), form.attributes.end(), object.screen_attributes_copy.begin());
    object.option_count = 2;
    struct Step {
        std::string keys;
        std::string prompt;
    };
    const Step steps[] = {
        {"Right*5", "Mark the start of option 01"},
        {"Enter Right*3", "Mark the ending point of your option."},
        {"Enter", "Press Hot Key1 for this option."},
        {"\"a\"", "Press Hot Key2 for this option."},
        {"\"b\" Right", "Mark the start of option 02"},
        {"Enter Enter \"c\"", "Press Hot Key2 for this option."},
    };
    std::string script;
    for (const Step& step : steps) {
        script += step.keys + " ";
        harness::HeadlessSession session(script);
        EXPECT_THROW(menu::mark_menu_options(object), pc::ScriptExhausted);
        EXPECT_EQ(harness::row_text(24, 0, 80), padded(step.prompt, 80)) << script;
        EXPECT_EQ(harness::row_attributes(24, 0, 1), "4F");
        EXPECT_EQ(harness::row_text(2, 9, 9), "File Open");
        EXPECT_EQ(harness::row_attributes(2, 9, 1), "1F");
    }
    harness::HeadlessSession session(script + "\"d\"");
    menu::mark_menu_options(object);
    EXPECT_EQ(object.options[0].column, 5);
    EXPECT_EQ(object.options[0].length, 4);
    // The second start mark begins where the first end mark was left.
    EXPECT_EQ(object.options[1].column, 9);
    EXPECT_EQ(object.options[1].length, 1);
}

// The copybook for the two-option menu, written through the whole dialog.
TEST_F(MenuObjectTest, TwoOptionMenuCopybook) {
    TestForm form = two_option_form();
    run_module(menu::menu_definition_control, form, whole_dialog);
    EXPECT_EQ(directory_entries(), std::vector<std::string>{"MAIN.MNU"});
    const std::string text = read_generated_text("MAIN.MNU");
    EXPECT_EQ(records(text).size(), 18u + 2u * 9u + 12u);
    expect_golden("TIBRALO-MAIN.MNU", text);
    const auto failures = compile_failures({{"two options", text, ""}});
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(MenuObjectTest, ACopybookThatCannotBeWrittenIsReported) {
    fs::create_directory("MAIN.MNU");
    TestForm form = two_option_form();
    run_module(menu::menu_definition_control, form, whole_dialog + " Enter");
    EXPECT_EQ(harness::row_text(22, 0, 47), "Error : The file MAIN.MNU could not be written.");
    EXPECT_TRUE(fs::is_directory("MAIN.MNU"));
}

TEST_F(MenuObjectTest, TheModuleIsCalledByName) {
    const char* old_path = std::getenv("PATH");
    const std::string saved = old_path ? old_path : "";
    ::setenv("PATH", MODULE_DIR, 1);
    TestForm form = two_option_form();
    harness::HeadlessSession session(whole_dialog);
    auto areas = form.areas();
    const auto result = pc::programs::call_program("TIBRALO.EXE", std::span(areas).first(3));
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(result.outcome, pc::programs::CallResult::Outcome::called) << result.error;
    EXPECT_EQ(result.return_code, 0);
    EXPECT_EQ(session.events_left(), 0u);
    expect_golden("TIBRALO-MAIN.MNU", read_generated_text("MAIN.MNU"));
}

// Option sets written straight from the working data, compiled together in
// one program and run: each table's length is the count times one entry,
// and each entry read through the redefining table holds the option as
// marked, its text and attributes padded to 40.
struct PaintedOption {
    int line, column;
    std::string text;    // painted there
    Byte attribute;
    KeyCodePair hot_key_1{'A', 0x1E}, hot_key_2{0x00, 0x1E};
};

struct OptionSet {
    std::string name;
    std::vector<PaintedOption> options;
    bool termination_keys_read = true;
    int text_lines_added = 0;  // by texts too long for one value line
};

std::vector<OptionSet> option_sets() {
    std::vector<OptionSet> sets = {
        {"PLAIN", {{2, 9, "File Open", 0x1F}, {3, 9, "Exit", 0x1E}}},
        {"QUOTES", {{0, 0, "It's Bob's", 0x07}, {1, 0, std::string(40, '\''), 0x70}, {2, 79, "'", 0x0F}}, true, 1},
        {"CTRL", {{0, 0, std::string("\x01" "A\x09" "B\x0D\x0A" "C\x1A\x00", 9), 0x07}, {1, 5, "\xB3\xC4\xDB \x7F end", 0x4E},
                  {2, 0, std::string(40, '\x1B'), 0x07}}, true, 1},
        {"CARET-1", {{5, 10, "A^B ^", 0x07}, {6, 10, "^", 0x07}}, false},
        // '...' & X'01'. from column 16 to column 72 exactly: one line; with
        // one quote more the full stop would stand in column 73: two lines.
        {"JOINED", {{0, 0, std::string(32, 'J') + std::string(7, '\'') + "\x01", 0x07},
                    {1, 0, std::string(31, 'J') + std::string(8, '\'') + "\x01", 0x07}}, true, 1},
        {"LONG", {}},
    };
    // Every length a mark can give up to 40, some at the end of their row.
    for (int i = 0; i < 25; ++i) {
        const int length = i < 20 ? 20 + i : 1 + i;  // 20 to 39, then 21 to 25
        const int column = i % 2 == 0 ? 0 : 80 - length;
        std::string text;
        for (int k = 0; k < length; ++k) text += static_cast<char>('A' + (i + k) % 26);
        sets.back().options.push_back({i, column, text, static_cast<Byte>(0x10 + i)});
    }
    sets.back().options[24].text = std::string(40, 'Z');
    sets.back().options[24].column = 40;
    return sets;
}

// What the program displays of one option: line, column and length as two
// digits each, the hot keys, the text and the attributes.
std::string expected_entry(const PaintedOption& o) {
    std::string e;
    for (int v : {o.line, o.column, static_cast<int>(o.text.size())}) {
        e += static_cast<char>('0' + v / 10);
        e += static_cast<char>('0' + v % 10);
    }
    e += {static_cast<char>(o.hot_key_1.character), static_cast<char>(o.hot_key_1.scan_code)};
    e += {static_cast<char>(o.hot_key_2.character), static_cast<char>(o.hot_key_2.scan_code)};
    e += padded(o.text, 40);
    e += padded(std::string(o.text.size(), static_cast<char>(o.attribute)), 40);
    return e + "\n";
}

TEST_F(MenuObjectTest, OptionSetsCompileAndTheirTablesLineUp) {
    const auto sets = option_sets();
    std::string working_storage;
    std::string procedure;
    std::string expected;
    for (const OptionSet& set : sets) {
        menu::MenuObject object;
        object.base = set.name;
        object.screen_text_copy.fill(' ');
        object.screen_attributes_copy.fill(0x07);
        object.option_count = static_cast<int>(set.options.size());
        object.highlight_attribute = 0x1F;
        object.termination_keys_read = set.termination_keys_read;
        object.termination_keys.fill({0x00, 0x3B});
        for (std::size_t i = 0; i < set.options.size(); ++i) {
            const PaintedOption& o = set.options[i];
            for (std::size_t k = 0; k < o.text.size(); ++k) {
                object.screen_text_copy[static_cast<std::size_t>(o.line * 80 + o.column) + k] = static_cast<Byte>(o.text[k]);
                object.screen_attributes_copy[static_cast<std::size_t>(o.line * 80 + o.column) + k] = o.attribute;
            }
            object.options[i] = {.marked = true, .line = o.line, .column = o.column,
                                 .length = static_cast<int>(o.text.size()), .hot_key_1 = o.hot_key_1,
                                 .hot_key_2 = o.hot_key_2};
        }
        ASSERT_TRUE(menu::generate_menu_object(object)) << set.name;
        const std::string text = read_generated_text(set.name + ".MNU");
        // 18 lines before the options, 12 after; 9 for an option of 20 characters or less, 11 above.
        std::size_t lines = 30 + static_cast<std::size_t>(set.text_lines_added);
        for (const PaintedOption& o : set.options) lines += o.text.size() <= 20 ? 9 : 11;
        EXPECT_EQ(records(text).size(), lines) << set.name;
        working_storage += text;

        const std::string& n = set.name;
        procedure += "           DISPLAY LENGTH OF " + n + "-DETAIL-LINES \" \"\r\n";
        procedure += "                   LENGTH OF " + n + "-OPTIONS \" \" " + n + "-MAX-OPTIONS\r\n";
        procedure += "           DISPLAY " + n + "-HIGH-ATTR " + n + "-TERM-KEYS\r\n";
        procedure += "           PERFORM VARYING I FROM 1 BY 1 UNTIL I > " + n + "-MAX-OPTIONS\r\n";
        procedure += "               DISPLAY " + n + "-OPT-LINE(I) " + n + "-OPT-COL(I)\r\n";
        procedure += "                   " + n + "-OPT-LEN(I) " + n + "-OPT-HOTKEY1(I)\r\n";
        procedure += "                   " + n + "-OPT-HOTKEY2(I) " + n + "-OPT-TEXT(I)\r\n";
        procedure += "                   " + n + "-OPT-NORM-ATTR(I)\r\n";
        procedure += "           END-PERFORM\r\n";

        expected += "LENGTHS " + std::to_string(set.options.size()) + "\n";
        expected += "\x1F";
        for (int k = 0; k < 10; ++k) expected += set.termination_keys_read ? std::string("\x00\x3B", 2) : std::string(2, '\0');
        expected += "\n";
        for (const PaintedOption& o : set.options) expected += expected_entry(o);
    }
    const auto failures = compile_failures({{"option sets", working_storage, ""}});
    ASSERT_TRUE(failures.empty()) << failures.front();

    const std::string program = "       IDENTIFICATION DIVISION.\r\n       PROGRAM-ID. MENUS.\r\n"
                                "       DATA DIVISION.\r\n       WORKING-STORAGE SECTION.\r\n"
                                "       77  I                          PIC 9(02).\r\n" +
                                working_storage + "       PROCEDURE DIVISION.\r\n" + procedure +
                                "           GOBACK.\r\n";
    const ProgramRun run = compile_and_run(program);
    ASSERT_TRUE(run.compiled) << run.messages;

    // The lengths line: the whole table, one entry and the count; the table
    // must be the count times the entry.
    std::string shown = run.output;
    std::string normalised;
    std::size_t at = 0;
    for (const OptionSet& set : sets) {
        const auto end = shown.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        long whole = 0, entry = 0, count = 0;
        ASSERT_EQ(std::sscanf(shown.substr(at, end - at).c_str(), "%ld %ld %ld", &whole, &entry, &count), 3)
            << shown.substr(at, end - at);
        EXPECT_EQ(whole, entry * count) << set.name;
        EXPECT_EQ(count, static_cast<long>(set.options.size())) << set.name;
        normalised += "LENGTHS " + std::to_string(count) + "\n";
        at = end + 1;
        // The control items and the entries, fixed widths (their bytes may hold line ends).
        const std::size_t width = 1 + 20 + 1 + set.options.size() * (2 * 3 + 4 + 80 + 1);
        normalised += shown.substr(at, width);
        at += width;
    }
    EXPECT_EQ(at, shown.size());
    EXPECT_EQ(normalised, expected);
}

}  // namespace
}  // namespace generators_test
