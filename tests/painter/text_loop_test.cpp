// The text-mode loop: which handler each key reaches, and what follows it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/painter/cursor_placement.hpp"
#include "painter/attributes.hpp"
#include "painter/field_input.hpp"
#include "painter/text_loop.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"

namespace {

using painter::PainterState;

// Runs the loop over a key script until the script is used up.
void run_loop(PainterState& state) {
    // The loop has no end of its own while keys keep coming, so the headless session's exception
    // on an empty script is what stops it. A loop that returned by itself would fail this
    // expectation.
    EXPECT_THROW(painter::edit_text_loop(state), pc::ScriptExhausted);
}

// Apart from the palette the state keeps its defaults, and the cases below count from them: row 1,
// column 1, attribute 07h, menus shown, form unchanged.
PainterState started_state() {
    PainterState state;
    painter::fill_character_palette(state);
    return state;
}

// Counts the 100 Hz tones the session recorded. The cases ask for exactly one, so a key that
// thudded twice would fail as well as a silent one.
int thuds(const harness::HeadlessSession& session) {
    return static_cast<int>(std::count_if(session.tones().begin(), session.tones().end(),
                                          [](const pc::Tone& t) { return t.frequency_hz == 100; }));
}

TEST(TextLoopTest, KeysReachTheirHandlers) {
    // One key script, run in a session and a state of its own, with the result it must leave.
    struct Case {
        const char* keys;
        // Gets the session as well as the state because a thud leaves its trace in the recorded
        // tones.
        std::function<bool(const PainterState&, const harness::HeadlessSession&)> effect;
        // Whether the form must count as changed afterwards; it is compared with modified_flag as
        // 'Y' or 'N'.
        bool modifies;
    };
    // Takes 1-based row and column, so at(1, 1) is the top left cell of the form.
    auto at = [](int row, int column) { return painter::cell_offset(row, column); };
    // The expected numbers follow from the starting state. Left from column 1 wraps to 80, and Up
    // from row 1 goes to 21, the last row in view. Attribute 07h becomes 17h with background 1,
    // 87h with the blink bit 80h and 0Fh with the intensity bit 08h. The selected palette
    // character starts at 33, so one step gives 34 or 32, and selecting it types character 33.
    const Case cases[] = {
        {"\"a\"", [&](const PainterState& s, auto&) { return s.form.screen_text[at(1, 1)] == 'a' && s.column_digits == 2; }, true},
        {"0x1A/0x2C", [&](const PainterState& s, auto&) { return s.form.screen_text[at(1, 1)] == 0x1A; }, true},
        {"0x80", [&](const PainterState& s, auto&) { return s.form.screen_text[at(1, 1)] == ' ' && s.column_digits == 1; }, false},
        {"Tab", [](const PainterState& s, auto&) { return s.column_digits == 5; }, false},
        {"Tab Tab Shift-Tab", [](const PainterState& s, auto&) { return s.column_digits == 5; }, false},
        {"Enter", [](const PainterState& s, auto&) { return s.row_digits == 2 && s.column_digits == 1; }, false},
        {"Down Right", [](const PainterState& s, auto&) { return s.row_digits == 2 && s.column_digits == 2; }, false},
        {"Left", [](const PainterState& s, auto&) { return s.column_digits == 80; }, false},
        {"Up", [](const PainterState& s, auto&) { return s.row_digits == 21; }, false},
        {"Down Right Home", [](const PainterState& s, auto&) { return s.row_digits == 1 && s.column_digits == 1; }, false},
        {"\"ab\" Home End", [](const PainterState& s, auto&) { return s.column_digits == 3; }, true},
        // Keypad digits with Num Lock on carry the cursor keys' scan codes, which are tested first.
        {"KP2 KP6", [&](const PainterState& s, auto&) { return s.row_digits == 2 && s.column_digits == 2 && s.form.screen_text[at(1, 1)] == ' '; }, false},
        {"KP5", [&](const PainterState& s, auto&) { return s.form.screen_text[at(1, 1)] == '5'; }, true},
        // Ctrl-H, Ctrl-I and Ctrl-M carry the characters of Backspace, Tab and Enter.
        {"Ctrl-I", [](const PainterState& s, auto&) { return s.column_digits == 5; }, false},
        {"Ctrl-M", [](const PainterState& s, auto&) { return s.row_digits == 2; }, false},
        {"\"xy\" Ctrl-H", [&](const PainterState& s, auto&) { return s.form.screen_text[at(1, 2)] == ' ' && s.column_digits == 2; }, true},
        // Backspace changes the form, so it marks it changed.
        {"Backspace", [](const PainterState& s, auto&) { return s.retype_stack.count == 1; }, true},
        {"Ins", [](const PainterState& s, auto&) { return s.insert_on() && s.column_digits == 1; }, false},
        {"\"q\" Home Del", [&](const PainterState& s, auto&) { return s.form.screen_text[at(1, 1)] == ' ' && s.restore_character_stack.count == 1; }, true},
        {"\"q\" F3", [&](const PainterState& s, auto&) { return s.form.screen_text[at(1, 2)] == ' ' && s.form.screen_text[at(2, 1)] == 'q'; }, true},
        {"\"q\" F4", [&](const PainterState& s, auto&) { return s.restore_line_stack.count == 1; }, true},
        {"\"q\" Home F5", [&](const PainterState& s, auto&) { return s.form.screen_text[at(2, 1)] == 'q'; }, true},
        // An empty stack thuds, and the form still counts as changed.
        {"F6", [](const PainterState&, const harness::HeadlessSession& h) { return thuds(h) == 1; }, true},
        {"F7", [](const PainterState&, const harness::HeadlessSession& h) { return thuds(h) == 1; }, true},
        {"F8", [](const PainterState&, const harness::HeadlessSession& h) { return thuds(h) == 1; }, true},
        {"\"r\" F9", [&](const PainterState& s, auto&) { return s.form.screen_text[at(1, 2)] == 'r'; }, true},
        {"F10", [](const PainterState& s, auto&) { return s.column_digits == 2; }, true},
        {"Alt-F10", [](const PainterState& s, auto&) { return s.active_foreground == 0 && s.active_attribute == 0x00; }, false},
        {"Alt-F8", [](const PainterState& s, auto&) { return s.active_background == 1 && s.active_attribute == 0x17; }, false},
        {"Alt-F7", [](const PainterState& s, auto&) { return s.active_attribute == 0x87; }, false},
        {"Alt-F9", [](const PainterState& s, auto&) { return s.active_attribute == 0x0F; }, false},
        {"Alt-F2", [](const PainterState& s, auto&) { return s.blink_enabled == 0 && !pc::machine().video.blink_enabled; }, false},
        {"Ctrl-F4", [](const PainterState& s, auto&) { return s.selected_character == 34; }, false},
        {"Ctrl-F3", [](const PainterState& s, auto&) { return s.selected_character == 32; }, false},
        // Selecting a palette character types it: the form changes.
        {"Ctrl-F5", [&](const PainterState& s, auto&) { return s.form.screen_text[at(1, 1)] == 33; }, true},
        {"Ctrl-F9", [](const PainterState& s, auto&) { return s.restore_character_stack.count == 1; }, false},
        {"Ctrl-End", [](const PainterState& s, auto&) { return s.menus_visible_flag == 0 && s.row_digits == 1; }, false},
        {"Down Ctrl-End Ctrl-End", [](const PainterState& s, auto&) { return s.menus_visible_flag == 1 && s.row_digits == 1; }, false},
        {"Alt-A F1 Alt-F1 Ctrl-F1 PgUp", [](const PainterState& s, auto&) { return s.row_digits == 1 && s.column_digits == 1; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Num Lock is pressed first in every case because the keypad cases need it: with it KP5
        // types a '5'. The session must outlive run_loop, since the effect reads its tones
        // afterwards.
        harness::HeadlessSession session(std::string("NumLock ") + c.keys);
        PainterState state = started_state();
        run_loop(state);
        EXPECT_TRUE(c.effect(state, session));
        // Checked for every case, so a key that only moves the cursor or changes a setting must
        // leave the flag at 'N'.
        EXPECT_EQ(state.modified_flag, c.modifies ? 'Y' : 'N');
        EXPECT_TRUE(painter_tests::cursor_in_step(state)) << "after every key";
    }
}

TEST(TextLoopTest, MenusFollowTheShiftKeysWithoutAKey) {
    // Each poll plays one event, so the screen can be looked at between them.
    struct Case {
        const char* keys;
        const char* row_23_starts;
    };
    // None of these scripts holds a character or function key, so the bar can only change because
    // the loop looks at the shift state while it waits. The empty script shows the bar drawn at
    // the start, and the release cases show that it comes back. Ctrl wins when Alt is held too.
    const Case cases[] = {
        {"", "F6=Restore-Line"},
        {"Hold-Alt", "F5=Generate-COBOL"},
        {"Hold-Ctrl", "F6=Draw-Lines"},
        {"Hold-Ctrl Hold-Alt", "F6=Draw-Lines"},
        {"Hold-Alt Release-Alt", "F6=Restore-Line"},
        {"Hold-Ctrl Release-Ctrl", "F6=Restore-Line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        harness::HeadlessSession session(c.keys);
        PainterState state = started_state();
        run_loop(state);
        const std::string row = harness::row_text(23, 0, 80);
        // Searching backwards from position 0 can match only at 0, which makes this a test for how
        // the row starts. The whole row is printed on failure.
        EXPECT_EQ(row.rfind(c.row_23_starts, 0), 0u) << row;
        EXPECT_EQ(harness::row_text(21, 0, 7), "Screen:");
    }
}

// The only event is the lock key itself. The lamp must be relit without a typed character to
// trigger a redraw.
TEST(TextLoopTest, LampsFollowTheLocksAtOnce) {
    harness::HeadlessSession session("CapsLock");
    PainterState state = started_state();
    run_loop(state);
    // Two hex digits for each column: Caps fills columns 63 to 66, so four cells give eight
    // digits. 0Fh is the lit attribute and 0Eh the dark one.
    EXPECT_EQ(harness::row_attributes(21, 63, 4), "0F0F0F0F") << "Caps lit";
    EXPECT_EQ(harness::row_attributes(21, 59, 3), "0E0E0E") << "Ins dark";
}

TEST(TextLoopTest, DataModeLeftWithEscOpensTheQuitDialog) {
    // Esc in the data mode ends it, and the text loop goes on with the quit question.
    harness::HeadlessSession session("F2 Esc \"y\"");
    PainterState state = started_state();
    // Takes no state argument: what it resets lives outside PainterState and could otherwise carry
    // over from an earlier test.
    painter::reset_field_input();
    // Called directly and not through run_loop, because a confirmed quit makes the loop return and
    // run_loop expects the exception.
    painter::edit_text_loop(state);
    // The answer was typed in lower case and is kept in upper case.
    EXPECT_EQ(state.quit_answer, 'Y');
    // An event left over would mean that the loop ended before the answer was read.
    EXPECT_EQ(session.events_left(), 0u);
}

}  // namespace
