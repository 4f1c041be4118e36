// The generate menus, the marking of the region and the generator calls: a
// stub module under every module name shows which module was called, with
// which areas and what they held; the windows are golden screens.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/painter/golden.hpp"
#include "painter/generate.hpp"
#include "painter/painter_state.hpp"
#include "painter/programs.hpp"
#include "painter/text_loop.hpp"
#include "pc/headless.hpp"
#include "pc/programs.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/help_library_writer.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "tests/painter/cursor_placement.hpp"
#include "tests/painter/stub_module_log.hpp"

namespace {

using painter_tests::golden;
using painter_tests::shown_screen;

namespace fs = std::filesystem;
using painter::Byte;
using painter::PainterState;
using Region = std::array<Byte, 4>;

const char* const module_names[] = {"ZARKE.EXE",  "MIRDOL.EXE", "MIRDOL2.EXE", "PURNAX.EXE",
                                    "HOBLIN.EXE", "FENTAK.EXE", "TIBRALO.EXE"};

// Rows 22 to 24 as text, an empty line, then their attributes.
std::string bottom_rows() {
    std::string text, attributes;
    for (int row = 22; row < 25; ++row) {
        std::string line = harness::row_text(row, 0, 80);
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
        attributes += harness::row_attributes(row, 0, 80) + "\n";
    }
    return text + "\n" + attributes;
}

std::vector<unsigned char> bytes(const auto& area) { return {area.begin(), area.end()}; }

// A form whose four layers and name all differ, a stub module under every
// module name in a directory that only PATH names, and an empty current
// directory.
class Generate : public ::testing::Test {
protected:
    Generate() {
        if (const char* path = std::getenv("PATH")) saved_path_ = path;
        if (const char* cobdir = std::getenv("COBDIR")) saved_cobdir_ = cobdir;
        ::setenv("PATH", modules_.path().c_str(), 1);
        ::unsetenv("COBDIR");  // help comes from the current directory
        for (const char* name : module_names) stub_module::install(modules_.path(), name);
        painter::set_text(state.screen_name, "DEMO");
        for (int i = 0; i < painter::layer_bytes; ++i) {
            state.form.screen_text[i] = static_cast<Byte>('A' + i % 26);
            state.form.screen_attributes[i] = static_cast<Byte>(i % 251);
            state.form.screen_pictures[i] = "9X 8Y"[i % 5];
            state.form.screen_field_names[i] = static_cast<Byte>(i * 7 % 256);
        }
        state.generate_region = {2, 3, 4, 5};
        form_before = state.form;
    }
    ~Generate() override {
        if (saved_path_)
            ::setenv("PATH", saved_path_->c_str(), 1);
        else
            ::unsetenv("PATH");
        if (saved_cobdir_) ::setenv("COBDIR", saved_cobdir_->c_str(), 1);
    }

    // Runs GENERATE-CODE over the keys; true when it returned with them all used.
    bool generate(const char* keys) {
        harness::HeadlessSession session(keys);
        painter::generate_code(state);
        tones = session.tones().size();
        return session.events_left() == 0;
    }

    // The areas the module got are the painter's own, in their order.
    void expect_painter_areas(const stub_module::Call& call, int count) const {
        ASSERT_EQ(call.area_count, count);
        const std::vector<unsigned char> expected[] = {
            bytes(state.screen_name),      bytes(state.form.screen_text),        bytes(state.form.screen_attributes),
            bytes(state.form.screen_pictures), bytes(state.form.screen_field_names), bytes(state.generate_region),
        };
        for (int i = 0; i < count; ++i) EXPECT_EQ(call.areas[i], expected[i]) << "area " << i + 1;
    }

    std::optional<std::string> saved_path_, saved_cobdir_;
    harness::TemporaryDirectory modules_{"quorvane-modules"};
    harness::TemporaryDirectory cwd_{"quorvane-generate"};  // made last: the current directory
    stub_module::Log log{modules_.path() / "calls.log"};
    PainterState state;
    painter::FormImage form_before;
    std::size_t tones = 0;
};

TEST_F(Generate, MarkedRegionGoesWithTheSixAreas) {
    struct Case {
        const char* what;
        const char* keys;
        const char* entry;
        Region region;
        int start_row = 1, view_top = 0;
        Byte menus_visible = 1;
    };
    const Case cases[] = {
        {"normal", "F2 Down Down Right Enter Up Left Enter", "ZARKE", {3, 2, 20, 79}},
        {"reversed", "F3 Up Left Enter Up Up Left Left Left Enter", "MIRDOL", {21, 80, 19, 77}},
        {"one cell", "F4 Down Down Down Down Tab Enter Home Down Down Down Down Tab Enter", "MIRDOL2", {5, 5, 5, 5}},
        {"the whole view", "F6 Enter Enter", "HOBLIN", {1, 1, 21, 80}},
        {"a scrolled view", "F7 Enter Enter", "FENTAK", {5, 1, 25, 80}, 25, 4},
        {"menus hidden", "F2 Enter Down Down Down Down Enter", "ZARKE", {1, 1, 25, 80}, 1, 0, 0},
        {"the other keys ignored", "Alt-F5 Shift-F2 F9 F2 Ctrl-F2 \"a\" Ins Enter Enter", "ZARKE", {1, 1, 21, 80}},
        // Nothing in the form lies outside 1-25 and 1-80, whatever the view says.
        {"a view past the end of the form", "F6 Enter Enter", "HOBLIN", {11, 1, 25, 80}, 11, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(modules_.path() / "calls.log");
        painter_tests::place_cursor(state, c.start_row, 1, c.view_top);
        state.menus_visible_flag = c.menus_visible;
        ASSERT_TRUE(generate(c.keys));
        EXPECT_EQ(state.generate_region, c.region);
        const auto calls = log.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].entry, c.entry);
        expect_painter_areas(calls[0], 6);
        EXPECT_EQ(tones, 2u) << "a beep before each corner";
        EXPECT_EQ(state.form.screen_text, form_before.screen_text);
        EXPECT_EQ(state.modified_flag, 'N');
    }
}

TEST_F(Generate, BmsMapIsCalledWithoutMarking) {
    ASSERT_TRUE(generate("F5"));
    auto calls = log.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].entry, "PURNAX");
    expect_painter_areas(calls[0], 6);
    EXPECT_EQ(calls[0].areas[5], (std::vector<unsigned char>{2, 3, 4, 5})) << "the region as it was";
    EXPECT_EQ(tones, 0u);

    // Before any marking the region holds its initial blanks.
    PainterState fresh;
    std::swap(state, fresh);
    ASSERT_TRUE(generate("F5"));
    calls = log.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].areas[5], (std::vector<unsigned char>{' ', ' ', ' ', ' '}));
}

TEST_F(Generate, MenuObjectGetsTheFirstThreeAreas) {
    ASSERT_TRUE(generate("F8 F3 F8 Shift-F2 F2"));
    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].entry, "TIBRALO");
    expect_painter_areas(calls[0], 3);
    EXPECT_EQ(state.generate_region, (Region{2, 3, 4, 5}));
    EXPECT_EQ(tones, 0u);
}

TEST_F(Generate, EscCallsNothing) {
    struct Case {
        const char* keys;
        Region region;
    };
    const Case cases[] = {
        {"Esc", {2, 3, 4, 5}},
        {"F9 Shift-F8 Esc", {2, 3, 4, 5}},
        {"F8 Esc", {2, 3, 4, 5}},
        {"F8 F5 Esc", {2, 3, 4, 5}},
        // At the first corner the region keeps its old value; at the second
        // it holds the new top left and the old bottom right.
        {"F2 Down Esc", {2, 3, 4, 5}},
        {"F3 Down Right Enter Down Esc", {2, 2, 4, 5}},
        {"F7 Enter Esc", {1, 1, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        painter_tests::place_cursor(state, 1, 1);
        state.generate_region = {2, 3, 4, 5};
        ASSERT_TRUE(generate(c.keys));
        EXPECT_TRUE(log.calls().empty());
        EXPECT_EQ(state.generate_region, c.region);
        EXPECT_EQ(state.form.screen_text, form_before.screen_text);
        EXPECT_EQ(state.modified_flag, 'N');
    }
}

TEST_F(Generate, WindowsAndPrompts) {
    struct Case {
        const char* keys;
        const char* golden;
    };
    const Case cases[] = {
        {"", "generate_menu.txt"},
        {"F8", "generate_screen_objects_menu.txt"},
        {"F2", "generate_first_corner.txt"},
        {"F2 Enter", "generate_second_corner.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        harness::HeadlessSession session(c.keys);
        EXPECT_THROW(painter::generate_code(state), pc::ScriptExhausted);
        EXPECT_EQ(bottom_rows(), golden(c.golden));
    }
}

// Through the text loop: each call loads the module afresh, and the form is
// drawn again afterwards.
TEST_F(Generate, EachCallStartsTheModuleAfresh) {
    harness::HeadlessSession session("Alt-F5 F6 Enter Enter Alt-F5 F6 Enter Enter");
    EXPECT_THROW(painter::edit_text_loop(state), pc::ScriptExhausted);
    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.entry, "HOBLIN");
        EXPECT_EQ(call.call_number, 1);
    }
    EXPECT_EQ(harness::row_text(0, 0, 26), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_NE(harness::row_text(22, 0, 20), "Mark Window:        ");
}

TEST_F(Generate, ModuleIsFoundInTheCurrentDirectoryOrThroughPath) {
    ASSERT_FALSE(fs::exists(cwd_.path() / "ZARKE.EXE"));
    ASSERT_TRUE(generate("F2 Enter Enter"));
    ASSERT_EQ(log.calls().size(), 1u);

    ::unsetenv("PATH");
    ASSERT_TRUE(generate("F2 Enter Enter Esc"));
    EXPECT_EQ(harness::row_text(22, 0, 32), "Failed to find program ZARKE.EXE");
    EXPECT_EQ(log.calls().size(), 1u) << "found without PATH";
    stub_module::install(cwd_.path(), "ZARKE.EXE");
    ASSERT_TRUE(generate("F2 Enter Enter"));
    EXPECT_EQ(log.calls().size(), 2u);
}

// A module that is not there or cannot be loaded is reported, and the
// painter goes on with its form.
TEST_F(Generate, ModuleThatCannotBeRunIsReported) {
    struct Case {
        const char* what;
        void (*prepare)(const fs::path& cwd);
        const char* golden;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "generate_failed_to_find.txt"},
        {"a directory of that name", [](const fs::path& cwd) { fs::create_directory(cwd / "ZARKE.EXE"); },
         "generate_failed_to_find.txt"},
        {"not a shared object", [](const fs::path& cwd) { std::ofstream(cwd / "ZARKE.EXE") << "MZ\n"; },
         "generate_failed_to_load.txt"},
    };
    fs::remove(modules_.path() / "ZARKE.EXE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(cwd_.path() / "ZARKE.EXE");
        c.prepare(cwd_.path());
        {
            PainterState painter;
            harness::HeadlessSession session("\"AB\" Alt-F5 F2 Enter Enter");
            EXPECT_THROW(painter::edit_text_loop(painter), pc::ScriptExhausted);
            EXPECT_EQ(bottom_rows(), golden(c.golden));
        }
        // Any key goes back to the form, which the painter edits on: the key
        // is not typed; the cursor is where the second corner left it.
        PainterState painter;
        harness::HeadlessSession session("\"AB\" Alt-F5 F2 Enter Enter \"x\" Left \"C\"");
        EXPECT_THROW(painter::edit_text_loop(painter), pc::ScriptExhausted);
        EXPECT_EQ(harness::row_text(0, 0, 3), "AB ");
        EXPECT_EQ(painter.form.screen_text[painter::cell_offset(1, 1)], 'A');
        EXPECT_EQ(painter.form.screen_text[painter::cell_offset(21, 79)], 'C');
        EXPECT_EQ(painter.form.screen_text[painter::cell_offset(21, 80)], ' ');
        EXPECT_EQ(painter.modified_flag, 'Y');
        EXPECT_EQ(harness::row_text(22, 0, 20).find("Failed"), std::string::npos);
    }
    EXPECT_TRUE(log.calls().empty());
}

// F1 opens the topic of the menu or the marking; afterwards the dialog goes
// on where it was.
TEST_F(Generate, HelpTopics) {
    harness::HelpLibrary library;
    for (int page : {13, 17, 24}) library.add_page(page, 5, 5, {"PAGE " + std::to_string(page)}, 0x70);
    library.write(cwd_.path() / "SORNEKA.SIL");

    struct Case {
        const char* keys;
        const char* page;
    };
    for (const Case& c : {Case{"F1", "PAGE 13"}, Case{"F2 F1", "PAGE 17"}, Case{"F2 Enter F1", "PAGE 17"},
                          Case{"F8 F1", "PAGE 24"}}) {
        SCOPED_TRACE(c.keys);
        harness::HeadlessSession session(c.keys);
        EXPECT_THROW(painter::generate_code(state), pc::ScriptExhausted);
        EXPECT_EQ(harness::row_text(5, 5, 7), c.page);
    }

    ASSERT_TRUE(generate("F1 Esc F2 Down Right F1 Esc Enter F1 Esc Enter"));
    EXPECT_EQ(state.generate_region, (Region{2, 2, 21, 80}));
    ASSERT_TRUE(generate("F8 F1 Esc F2"));
    const auto calls = log.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].entry, "ZARKE");
    EXPECT_EQ(calls[1].entry, "TIBRALO");
}

// The painter's own programs answer to their names, as a generator calls them.
TEST_F(Generate, PainterProgramsAreCalledByName) {
    painter::register_programs();
    harness::HelpLibrary library;
    library.add_page(18, 3, 4, {"ZARKE HELP"}, 0x70);
    library.write(cwd_.path() / "SORNEKA.SIL");
    using Outcome = pc::programs::CallResult::Outcome;

    Byte topic = 12;
    unsigned char* topic_area[] = {&topic};
    {
        harness::HeadlessSession session;
        EXPECT_THROW(pc::programs::call_program("SORNEKA", topic_area), pc::ScriptExhausted);
        EXPECT_EQ(harness::row_text(3, 4, 10), "ZARKE HELP");
    }
    {
        harness::HeadlessSession session("Esc");
        const std::string before = harness::screen_text();
        EXPECT_EQ(pc::programs::call_program("SORNEKA", topic_area).outcome, Outcome::called);
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_EQ(harness::screen_text(), before);
    }

    std::ofstream(cwd_.path() / "PICKED.SCR", std::ios::binary) << std::string(8000, ' ');
    std::array<unsigned char, 8> name{'N', 'E', 'W', ' ', ' ', ' ', ' ', ' '};
    unsigned char* name_area[] = {name.data()};
    {
        harness::HeadlessSession session("Enter");
        EXPECT_EQ(pc::programs::call_program("VELTIM", name_area).outcome, Outcome::called);
        EXPECT_EQ(session.events_left(), 0u);
    }
    EXPECT_EQ(std::string(name.begin(), name.end()), "PICKED  ");
    pc::programs::unregister_program("SORNEKA");
    pc::programs::unregister_program("VELTIM");
}

}  // namespace
