// The cursor keys over the form and the 21-row view: where each key leaves
// the cursor, the view and the status line's digits, what the screen shows
// after a scroll, and which moves take the row's snapshot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/painter/cursor_placement.hpp"
#include "painter/cursor_movement.hpp"
#include "painter/form_display.hpp"
#include "painter/typing.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"

namespace {

using painter::PainterState;
using Procedure = void (*)(PainterState&);

// Each form row's text starts with its number, "R01" to "R25".
void label_rows(PainterState& state) {
    for (int row = 1; row <= painter::form_rows; ++row) {
        // Three characters and the terminating zero fill the array exactly.
        char label[4];
        std::snprintf(label, sizeof label, "R%02d", row);
        // Copies the three characters without the zero, so row 7 holds "R07" in columns 1 to 3 and
        // its other cells are left alone.
        for (int i = 0; i < 3; ++i) state.form.screen_text[painter::cell_offset(row, 1 + i)] = label[i];
    }
}

// Pads to the two places the status line has, so 5 gives "05". The buffer holds two digits and the
// zero; a value above 99 would be cut, 123 to "12".
std::string two_digits(int value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// A cursor position given as view and form cell. The screen position is derived from it: {3, 4, 7}
// is screen row 0, column 6.
struct Place {
    int view_top;
    int row;     // form row, 1-25
    int column;  // form column, 1-80
};

// Sets the state directly and draws nothing. The row must lie below view_top, since a negative
// screen row would wrap in the cast to a byte.
void put_cursor(PainterState& state, bool menus, Place at) {
    state.menus_visible_flag = menus ? 1 : 0;
    state.view_top = static_cast<painter::Byte>(at.view_top);
    state.row_digits = at.row;
    state.column_digits = at.column;
    state.cursor_row = static_cast<painter::Byte>(at.row - 1 - at.view_top);
    state.cursor_column = static_cast<painter::Byte>(at.column - 1);
}

void set_scroll_lock(PainterState& state, bool on) {
    // Every flag is reset, so a call also turns Insert (flag 7) off. The fill has to come before
    // flag 4 is set.
    state.keyboard_status_flags.fill('N');
    state.keyboard_status_flags[4] = on ? 'Y' : 'N';
}

// The position held by the state; the screen position must agree with the digits.
void expect_at(const PainterState& state, Place expected) {
    EXPECT_EQ(state.view_top, expected.view_top);
    EXPECT_EQ(state.row_digits, expected.row);
    EXPECT_EQ(state.column_digits, expected.column);
    // Follows from the three values above: view top 4 and row 25 must give screen row 20, the last
    // row of the view.
    EXPECT_EQ(state.cursor_row, expected.row - 1 - expected.view_top);
    EXPECT_EQ(state.cursor_column, expected.column - 1);
}

// The digits the status line shows on screen row 21 (1-based columns 47-48, 55-56).
void expect_status_digits(const PainterState& state) {
    // row_text counts from 0, so the 1-based columns 47 and 55 are read at 46 and 54.
    EXPECT_EQ(harness::row_text(21, 46, 2), two_digits(state.row_digits));
    EXPECT_EQ(harness::row_text(21, 54, 2), two_digits(state.column_digits));
}

class CursorMovementTest : public ::testing::Test {
protected:
    // Members are built in order of declaration, so the session exists before the state and
    // outlives it.
    harness::HeadlessSession session;
    PainterState state;
};

// One row of the movement table. The rows are brace-initialised by position, so a reordered field
// changes their meaning. The name also becomes the test's name, and must therefore be unique and
// made of letters, digits or underscores.
struct MoveCase {
    const char* name;
    Procedure procedure;
    bool menus;
    bool scroll_lock;
    Place before;
    Place after;
    bool snapshot;  // the row's snapshot is taken
    bool refresh;   // the status line is shown
};

// GoogleTest prints a parameter through this operator; without it a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const MoveCase& c) { return out << c.name; }

class CursorMoveTable : public CursorMovementTest, public ::testing::WithParamInterface<MoveCase> {};

// Runs one procedure from a prepared state, then checks position, snapshot and status line
// separately, so that a move with the right target but a wrong side effect also fails.
TEST_P(CursorMoveTable, LeavesCursorViewAndDigits) {
    const MoveCase& c = GetParam();
    label_rows(state);
    put_cursor(state, c.menus, c.before);
    set_scroll_lock(state, c.scroll_lock);
    // No labelled row is all Q, so a snapshot left alone can be told from one taken again, even of
    // the same row.
    painter::Row stale;
    stale.fill('Q');
    state.line_snapshot = stale;
    // Must be read before the procedure runs; it is the reference for the moves that do not
    // refresh the line.
    const std::string status_before = harness::row_text(21, 0, 80);

    c.procedure(state);

    expect_at(state, c.after);
    if (c.snapshot) {
        painter::Row row;
        // The snapshot belongs to the row the cursor lands on, not the one it left: Down from row
        // 10 expects the 80 characters of row 11.
        std::copy_n(state.form.screen_text.begin() + painter::cell_offset(c.after.row, 1), 80, row.begin());
        EXPECT_EQ(state.line_snapshot, row);
    } else {
        EXPECT_EQ(state.line_snapshot, stale);
    }
    // With the menus hidden screen row 21 belongs to the form, so there is no status line to
    // compare, and the refresh column of those cases goes unchecked.
    if (!c.menus) return;
    if (c.refresh) {
        expect_status_digits(state);
    } else {
        EXPECT_EQ(harness::row_text(21, 0, 80), status_before);  // not even refreshed
    }
}

using namespace painter;
// Each case reads: menus, Scroll Lock, place before, place after, snapshot, refresh. Tab adds 4
// columns and stays put when that would pass 80: 76 gives 80, 77 stays. Backtab takes 4 off from
// column 6 on. Up with Scroll Lock on at the top of view 3 lands on the view's last row, 3 + 21 =
// 24. View top ends at 4, where the 21 rows reach form row 25.
INSTANTIATE_TEST_SUITE_P(
    Moves, CursorMoveTable,
    ::testing::Values(
        // Columns.
        MoveCase{"TabFromColumn1", tab_key, true, false, {0, 3, 1}, {0, 3, 5}, false, true},
        MoveCase{"TabFromColumn76", tab_key, true, false, {0, 3, 76}, {0, 3, 80}, false, true},
        MoveCase{"TabFromColumn77DoesNothing", tab_key, true, false, {0, 3, 77}, {0, 3, 77}, false, false},
        MoveCase{"TabFromColumn80DoesNothing", tab_key, true, false, {0, 3, 80}, {0, 3, 80}, false, false},
        MoveCase{"BacktabFromColumn6", backtab_key, true, false, {0, 3, 6}, {0, 3, 2}, false, true},
        MoveCase{"BacktabFromColumn5DoesNothing", backtab_key, true, false, {0, 3, 5}, {0, 3, 5}, false, false},
        MoveCase{"BacktabFromColumn1DoesNothing", backtab_key, true, false, {0, 3, 1}, {0, 3, 1}, false, false},
        MoveCase{"LeftFromColumn40", cursor_left, true, false, {2, 9, 40}, {2, 9, 39}, false, true},
        MoveCase{"LeftFromColumn1WrapsSameRow", cursor_left, true, false, {2, 9, 1}, {2, 9, 80}, false, true},
        MoveCase{"RightFromColumn40", cursor_right, true, false, {2, 9, 40}, {2, 9, 41}, false, true},
        MoveCase{"RightFromColumn80WrapsSameRow", cursor_right, true, false, {2, 9, 80}, {2, 9, 1}, false, true},
        // Rows, menus shown.
        MoveCase{"UpInsideView", cursor_up, true, false, {0, 5, 7}, {0, 4, 7}, true, true},
        MoveCase{"UpAtFormRow1WrapsToRow21", cursor_up, true, false, {0, 1, 7}, {0, 21, 7}, true, true},
        MoveCase{"UpAtViewTopScrollsBack", cursor_up, true, false, {3, 4, 7}, {2, 3, 7}, true, true},
        MoveCase{"UpAtViewTopScrollLockWraps", cursor_up, true, true, {3, 4, 7}, {3, 24, 7}, true, true},
        MoveCase{"DownInsideView", cursor_down, true, false, {0, 10, 7}, {0, 11, 7}, true, true},
        MoveCase{"DownAtViewBottomScrolls", cursor_down, true, false, {0, 21, 7}, {1, 22, 7}, true, true},
        MoveCase{"DownAtViewBottomScrollLockWraps", cursor_down, true, true, {0, 21, 7}, {0, 1, 7}, true, true},
        MoveCase{"DownAtFormRow25WrapsToViewTop", cursor_down, true, false, {4, 25, 7}, {4, 5, 7}, true, true},
        // Rows, menus hidden: all 25 rows on screen.
        MoveCase{"HiddenUpAtRow1WrapsToRow25", cursor_up, false, false, {0, 1, 7}, {0, 25, 7}, true, true},
        MoveCase{"HiddenDownAtRow21DoesNotScroll", cursor_down, false, false, {0, 21, 7}, {0, 22, 7}, true, true},
        MoveCase{"HiddenDownAtRow25WrapsToRow1", cursor_down, false, false, {0, 25, 7}, {0, 1, 7}, true, true},
        // Enter: column 1 of the next row, with Down's scrolling and wrapping.
        MoveCase{"EnterInsideView", enter_key, true, false, {0, 3, 40}, {0, 4, 1}, true, true},
        MoveCase{"EnterAtViewBottomScrolls", enter_key, true, false, {0, 21, 40}, {1, 22, 1}, true, true},
        MoveCase{"EnterAtFormRow25Wraps", enter_key, true, false, {4, 25, 80}, {4, 5, 1}, true, true},
        MoveCase{"HiddenEnterAtRow25Wraps", enter_key, false, false, {0, 25, 80}, {0, 1, 1}, true, true},
        // Home: top left of the view; no scroll, no snapshot.
        MoveCase{"HomeAfterScrolling", home_key, true, false, {3, 10, 30}, {3, 4, 1}, false, true},
        MoveCase{"HiddenHome", home_key, false, false, {0, 20, 30}, {0, 1, 1}, false, true}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// What the screen shows as the view scrolls over the form and back.
TEST_F(CursorMovementTest, ScrollingShowsTheFormRowsOfTheView) {
    label_rows(state);
    put_cursor(state, true, {0, 21, 1});
    set_scroll_lock(state, false);
    // Draws the whole form first, so that the rows read below can be compared after each scroll.
    painter::show_form(state);

    painter::cursor_down(state);  // form rows 2-22
    EXPECT_EQ(harness::row_text(0, 0, 3), "R02");
    EXPECT_EQ(harness::row_text(20, 0, 3), "R22");

    // From row 22 with view top 1 the first three moves reach rows 23, 24 and 25 with view tops 2,
    // 3 and 4. The fourth cannot scroll further and wraps to row 5.
    for (int i = 0; i < 4; ++i) painter::cursor_down(state);  // scrolls to VIEW-TOP 4, then wraps
    EXPECT_EQ(state.view_top, 4);
    EXPECT_EQ(harness::row_text(0, 0, 3), "R05");
    EXPECT_EQ(harness::row_text(20, 0, 3), "R25");
    EXPECT_EQ(state.cursor_row, 0);  // the wrap brought it to form row 5

    painter::cursor_up(state);  // at the view's top: scrolls back one row
    EXPECT_EQ(state.view_top, 3);
    EXPECT_EQ(harness::row_text(0, 0, 3), "R04");
    EXPECT_EQ(harness::row_text(20, 0, 3), "R24");
    EXPECT_EQ(harness::row_text(21, 0, 7), "Screen:");  // the status line below the view stays

    set_scroll_lock(state, true);
    // The cursor stands on form row 4, the first row of view 3, so the wrap takes it to row 24.
    painter::cursor_up(state);  // Scroll Lock: the view stays, the cursor wraps
    EXPECT_EQ(state.view_top, 3);
    EXPECT_EQ(state.row_digits, 24);
    EXPECT_EQ(harness::row_text(0, 0, 3), "R04");
}

// In data mode the snapshot is the picture row; the scroll redraws in the data look.
TEST_F(CursorMovementTest, DataModeSnapshotIsThePictureRow) {
    // The mode is set before the move, because it decides which layer the snapshot is taken from.
    painter::set_text(state.edit_mode_word, "Data");
    label_rows(state);
    // Row 22 is where Down from row 21 lands, after the view has scrolled by one.
    state.form.screen_pictures[painter::cell_offset(22, 5)] = '9';
    put_cursor(state, true, {0, 21, 1});
    set_scroll_lock(state, false);

    painter::cursor_down(state);

    painter::Row expected;
    // The label "R22" lies in the text layer and must not appear here; column 5 is index 4.
    expected.fill(' ');
    expected[4] = '9';
    EXPECT_EQ(state.line_snapshot, expected);
    // Form row 22 is screen row 20 with view top 1. The text shows where the picture is blank, and
    // the 9 shows in column 5.
    EXPECT_EQ(harness::row_text(20, 0, 5), "R22 9");
}

// One End case on form row 6. The target is the column after the last character, held at 80: 30
// gives 31, 80 stays 80. On a blank row it depends on the start: 1 gives 2.
struct EndCase {
    const char* name;
    std::vector<int> text_columns;     // columns holding a character
    std::vector<int> picture_columns;  // columns holding a picture (data mode only)
    bool data_mode;
    int from;
    int to;
};

std::ostream& operator<<(std::ostream& out, const EndCase& c) { return out << c.name; }

class EndKeyTable : public CursorMovementTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndKeyTable, GoesJustAfterTheLastCharacter) {
    const EndCase& c = GetParam();
    if (c.data_mode) painter::set_text(state.edit_mode_word, "Data");
    for (int column : c.text_columns) state.form.screen_text[painter::cell_offset(6, column)] = 'T';
    for (int column : c.picture_columns) state.form.screen_pictures[painter::cell_offset(6, column)] = 'X';
    // A search that ran on past the end of row 6 would meet this character and miss the expected
    // column.
    state.form.screen_text[painter::cell_offset(7, 80)] = 'N';  // the next row does not count
    put_cursor(state, true, {1, 6, c.from});

    painter::end_key(state);

    expect_at(state, {1, 6, c.to});
    expect_status_digits(state);
}

// The last case puts a picture in column 60, right of the text in column 30; the cursor must still
// go to 31.
INSTANTIATE_TEST_SUITE_P(
    Rows, EndKeyTable,
    ::testing::Values(EndCase{"LastCharacterRightOfCursor", {30}, {}, false, 10, 31},
                      EndCase{"LastCharacterLeftOfCursor", {30}, {}, false, 40, 41},
                      EndCase{"OnTheLastCharacter", {5, 30}, {}, false, 30, 31},
                      EndCase{"SeveralCharacters", {5, 12, 61}, {}, false, 1, 62},
                      EndCase{"CharacterInColumn80", {80}, {}, false, 10, 80},
                      EndCase{"CharacterInColumn80CursorThere", {80}, {}, false, 80, 80},
                      EndCase{"BlankRowFromColumn1", {}, {}, false, 1, 2},
                      EndCase{"BlankRowFromColumn80", {}, {}, false, 80, 80},
                      EndCase{"DataModeLooksAtTheText", {30}, {60}, true, 10, 31}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// Whatever sequence of moves and typing, the screen position and the digits
// agree, stay in range, and the status line shows the digits.
class CursorInvariant : public CursorMovementTest, public ::testing::WithParamInterface<bool> {};

// Applies 3000 random procedures to one state without resetting it, so each step starts wherever
// the earlier ones left the cursor, view and form.
TEST_P(CursorInvariant, HoldsAfterEveryProcedure) {
    const bool menus = GetParam();
    // The procedures are called directly, not through the key loop. Adding or removing one changes
    // the modulus below, and with it the whole sequence.
    const std::vector<Procedure> procedures = {
        painter::tab_key,     painter::backtab_key,  painter::enter_key,      painter::cursor_up,
        painter::cursor_down, painter::cursor_left,  painter::cursor_right,   painter::home_key,
        painter::end_key,     painter::type_character, painter::backspace_key, painter::delete_character};
    // Fixed seeds make a failing step repeatable; the two views get different sequences.
    std::mt19937 random(menus ? 1234 : 4321);
    label_rows(state);
    put_cursor(state, menus, {0, 1, 1});
    set_scroll_lock(state, false);

    for (int step = 0; step < 3000; ++step) {
        // Switching Scroll Lock also clears Insert, as set_scroll_lock refills all the flags; the
        // next line may then turn Insert on again.
        if (random() % 50 == 0) set_scroll_lock(state, !state.scroll_lock_on());
        if (random() % 40 == 0) state.keyboard_status_flags[7] = state.insert_on() ? 'N' : 'Y';
        // Set on every step, whichever procedure is drawn, so that type_character has a letter to
        // type.
        state.painter_key.character = static_cast<painter::Byte>('A' + random() % 26);
        const std::size_t which = random() % procedures.size();
        procedures[which](state);

        SCOPED_TRACE("step " + std::to_string(step) + ", procedure " + std::to_string(which));
        // ASSERT ends the test at the first broken step; later steps would start from a bad
        // position and hide the cause.
        ASSERT_TRUE(painter_tests::cursor_in_step(state));
        ASSERT_GE(state.row_digits, 1);
        ASSERT_LE(state.row_digits, 25);
        ASSERT_LE(state.cursor_column, 79);
        // With menus 25 form rows less 21 shown leave at most 4 to scroll; without them the whole
        // form fits and the view must stay at 0.
        ASSERT_LE(state.view_top, menus ? 4 : 0);
        ASSERT_LE(state.cursor_row, menus ? 20 : 24);
        if (menus) expect_status_digits(state);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, CursorInvariant, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "MenusShown" : "MenusHidden");
                         });

}  // namespace
