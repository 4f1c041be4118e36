// QUORVANE's start, the quit dialog and the end.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/painter/golden.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "painter/start_up.hpp"
#include "painter/field_input.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"

namespace {

using painter_tests::golden;
using painter_tests::shown_screen;

namespace fs = std::filesystem;
using painter::PainterState;

int tones_of(const harness::HeadlessSession& session, unsigned hz) {
    return static_cast<int>(std::count_if(session.tones().begin(), session.tones().end(),
                                          [hz](const pc::Tone& t) { return t.frequency_hz == hz; }));
}

// Each test in a fresh, empty current directory.
class PainterDialogTest : public ::testing::Test {
protected:
    void SetUp() override { painter::reset_field_input(); }
    harness::TemporaryDirectory directory_{"quorvane-painter"};
};

TEST_F(PainterDialogTest, StartUpShowsTheTitleOverTheDissolvedScreen) {
    harness::HeadlessSession session("");
    // Whatever the terminal showed before is dissolved away.
    auto page = pc::machine().video.segment(pc::colour_segment);
    std::fill(page.begin(), page.end(), svc::Byte{0x41});
    PainterState state;
    EXPECT_THROW(painter::start_up(state), pc::ScriptExhausted);  // waiting for the key
    EXPECT_EQ(session.screen() + "\n" + session.attributes(), golden("title.txt"));
    EXPECT_TRUE(session.cursor_hidden());
}

TEST_F(PainterDialogTest, AnyKeyClearsTheScreenForTheForm) {
    harness::HeadlessSession session("Enter");
    PainterState state;
    painter::start_up(state);
    EXPECT_EQ(session.screen(), std::string(25, '\n'));
    EXPECT_EQ(state.palette_attributes[32], 0x0E);
    EXPECT_EQ(state.palette_codes[0], 1);
    EXPECT_EQ(state.palette_codes[79], 80);
}

TEST_F(PainterDialogTest, MonitorClassFollowsTheAdapter) {
    const std::pair<pc::Adapter, svc::Byte> cases[] = {
        {pc::Adapter::vga, 2}, {pc::Adapter::ega, 2}, {pc::Adapter::cga, 1}, {pc::Adapter::monochrome, 1}};
    for (const auto& [adapter, monitor_class] : cases) {
        harness::HeadlessSession session("Enter", adapter);
        PainterState state;
        painter::start_up(state);
        EXPECT_EQ(state.monitor_class, monitor_class);
    }
}

TEST_F(PainterDialogTest, QuitDialog) {
    struct Case {
        const char* what;
        bool modified;
        const char* keys;
        char answer;        // QUIT-ANSWER after the dialog
        int beeps;          // 1000 Hz tones
        bool saved;         // NEW.SCR written
    };
    const Case cases[] = {
        {"no, unchanged", false, "\"n\"", 'N', 0, false},
        {"yes, unchanged: no second question", false, "\"y\"", 'Y', 0, false},
        {"Enter keeps the default N", false, "Enter", 'N', 0, false},
        {"Esc keeps the default N", false, "Esc", 'N', 0, false},
        {"x is refused and asked again", false, "\"x\" \"n\"", 'N', 1, false},
        {"changed, then do not save", true, "\"y\" \"n\"", 'Y', 1, false},
        {"changed, save, then Esc at the name", true, "\"y\" \"y\" Esc", 'Y', 1, false},
        {"changed, save", true, "\"y\" \"y\" Enter", 'Y', 1, true},
        {"changed, Esc at the save question keeps Y", true, "\"y\" Esc Enter", 'Y', 1, true},
        {"changed, no", true, "\"n\"", 'N', 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("NEW.SCR");
        painter::reset_field_input();
        harness::HeadlessSession session(c.keys);
        PainterState state;
        state.modified_flag = c.modified ? 'Y' : 'N';
        painter::confirm_quit(state);
        EXPECT_EQ(state.quit_answer, c.answer);
        EXPECT_EQ(tones_of(session, 1000), c.beeps);
        EXPECT_EQ(fs::exists("NEW.SCR"), c.saved);
        EXPECT_EQ(session.events_left(), 0u);
    }
}

TEST_F(PainterDialogTest, RefusedAnswerStaysShownUpperCased) {
    harness::HeadlessSession session("\"x\"");
    PainterState state;
    EXPECT_THROW(painter::confirm_quit(state), pc::ScriptExhausted);
    EXPECT_EQ(harness::row_text(24, 0, 39), "Are you sure you want to quit (Y/N) : X");
    std::string prompt_attributes;
    for (int i = 0; i < 37; ++i) prompt_attributes += "0E";
    EXPECT_EQ(harness::row_attributes(24, 0, 37), prompt_attributes);
}

TEST_F(PainterDialogTest, AFailedSaveGoesBackToEditing) {
    fs::create_directory("NEW.SCR");  // the name cannot be a file
    harness::HeadlessSession session("\"y\" \"y\" Enter Enter");
    PainterState state;
    state.modified_flag = 'Y';
    painter::confirm_quit(state);
    EXPECT_NE(state.quit_answer, 'Y');
    EXPECT_EQ(state.modified_flag, 'Y');
    EXPECT_TRUE(fs::is_directory("NEW.SCR"));
}

TEST_F(PainterDialogTest, CloseDownLeavesTheFarewellLine) {
    harness::HeadlessSession session("");
    PainterState state;
    pc::machine().video.blink_enabled = false;
    painter::close_down(state);
    EXPECT_EQ(harness::row_text(0, 0, 80),
              "Thanks for choosing Mivel for your COBOL development                            ");
    std::string attributes;
    for (int i = 0; i < 20; ++i) attributes += "0F";
    for (int i = 0; i < 5; ++i) attributes += "04";
    for (int i = 0; i < 27; ++i) attributes += "0F";
    attributes += "07";
    EXPECT_EQ(harness::row_attributes(0, 0, 53), attributes);
    EXPECT_EQ(session.screen().substr(session.screen().find('\n')), std::string(25, '\n')) << "nothing below it";
    EXPECT_EQ(session.cursor().row, 1);
    EXPECT_EQ(session.cursor().column, 0);
    EXPECT_FALSE(session.cursor_hidden());
    EXPECT_TRUE(pc::machine().video.blink_enabled);
    EXPECT_EQ(tones_of(session, 1000), 3);
}

}  // namespace
