// Line drawing (Ctrl-F6): the piece each arrow key draws after each other
// one, in both line sets; the cursor wrapping at the edges of the view; the
// pen lifted; F3 switching the set; the data mode; the menu and its pen text.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>

#include "tests/painter/golden.hpp"
#include "painter/form_display.hpp"
#include "painter/line_drawing.hpp"
#include "painter/painter_state.hpp"
#include "painter/text_loop.hpp"
#include "lib/video.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/painter/cursor_placement.hpp"

namespace {

using painter_tests::golden;
using painter_tests::shown_screen;

using painter::Byte;
using painter::cell_offset;
using painter::PainterState;

// The fixture sets background 1 and foreground 14, so the attribute is 1 * 16 + 14 = 1Eh. A change
// to either colour in the constructor must be matched here.
constexpr Byte drawing_attribute = 0x1E;

// Two upper-case digits, high nibble first, so 0x1E gives "1E". This is the form
// harness::row_attributes returns, and it makes a failed comparison of pieces readable.
std::string hex(Byte b) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[b >> 4], digits[b & 15]};
}

// The painter as the key loops hand it to line drawing: the cursor placed on
// its cell, the form full of dots, yellow on blue the active attribute.
class LineDrawingTest : public ::testing::Test {
protected:
    // The dots differ from the piece characters and from a blank, so a changed cell shows in the
    // form. set_active_attribute comes after the two colours because it works from them.
    LineDrawingTest() {
        state.keyboard_status_flags.fill('N');
        state.form.screen_text.fill('.');
        state.active_background = 1;
        state.active_foreground = 14;
        state.set_active_attribute();
        at(10, 40);
    }
    // Row and column count from 1 in the form; view_top is the number of form rows scrolled off
    // above the view.
    void at(int row, int column, int view_top = 0) { painter_tests::place_cursor(state, row, column, view_top); }

    // A fresh PC with the keys, the cursor where the painter put it.
    void start(const std::string& keys) {
        // Only the PC is replaced. The state lives on, so a second run in the same test goes on
        // with the form, cursor and line set the first one left.
        session.reset();
        session.emplace(keys);
        // The new session knows nothing of the state's cursor. Without this call the two could
        // disagree from the start, and expect_cursor compares them.
        svc::VID_SET_CURSOR_POS(0, state.cursor_row, state.cursor_column);
    }
    // Line drawing over those keys, which it must take to the last.
    void draw() {
        painter::draw_lines(state);
        // A key left over means line drawing ended before the script's last key, so the checks
        // that follow would describe a shorter run than the test meant.
        EXPECT_EQ(session->events_left(), 0u) << "keys left over";
    }
    void run(const std::string& keys) {
        start(keys);
        draw();
    }

    // Form positions count from 1, while the harness functions count screen rows and columns from
    // 0, hence the "- 1" in the checks below.
    Byte text_at(int row, int column) const { return state.form.screen_text[cell_offset(row, column)]; }
    Byte attribute_at(int row, int column) const { return state.form.screen_attributes[cell_offset(row, column)]; }
    // The cell drawn in the form and on the screen (view not scrolled).
    void expect_drawn(int row, int column, Byte piece) const {
        SCOPED_TRACE("form row " + std::to_string(row) + ", column " + std::to_string(column));
        EXPECT_EQ(hex(text_at(row, column)), hex(piece));
        EXPECT_EQ(attribute_at(row, column), drawing_attribute);
        EXPECT_EQ(harness::row_text(row - 1, column - 1, 1), harness::glyph(piece));
        EXPECT_EQ(harness::row_attributes(row - 1, column - 1, 1), hex(drawing_attribute));
    }
    // The form holds a dot but the screen a blank, because start() does not paint the form. A cell
    // therefore appears on the screen only if line drawing put it there. 07h is the attribute the
    // fixture leaves in the form.
    void expect_untouched(int row, int column) const {
        SCOPED_TRACE("form row " + std::to_string(row) + ", column " + std::to_string(column));
        EXPECT_EQ(text_at(row, column), '.');
        EXPECT_EQ(attribute_at(row, column), 0x07);
        EXPECT_EQ(harness::row_text(row - 1, column - 1, 1), " ") << "nothing drawn on the screen";
    }
    // Three records of the cursor have to agree: the form position in row_digits and
    // column_digits, the screen position in cursor_row and cursor_column, and the cursor of the PC
    // itself. Needs a session, so start() must have run.
    void expect_cursor(int row, int column) const {
        EXPECT_EQ(state.row_digits, row);
        EXPECT_EQ(state.column_digits, column);
        EXPECT_TRUE(painter_tests::cursor_in_step(state));
        EXPECT_EQ(session->cursor().row, state.cursor_row);
        EXPECT_EQ(session->cursor().column, state.cursor_column);
    }

    // Empty until start() fills it, which lets a test set up the state first and lets run() be
    // called more than once.
    std::optional<harness::HeadlessSession> session;
    PainterState state;
};

// The piece drawn into the cell being left, by the key before and the key now.
struct Turn {
    const char* previous;  // "" on entry
    const char* next;
    Byte double_piece;
    Byte single_piece;
};
// GoogleTest finds this by the type of its argument and uses it to name the case in a failure, as
// in "Up then Left" or "entry then Up".
void PrintTo(const Turn& t, std::ostream* os) { *os << (*t.previous ? t.previous : "entry") << " then " << t.next; }

constexpr Byte double_vertical = 0xBA, double_horizontal = 0xCD;
constexpr Byte single_vertical = 0xB3, single_horizontal = 0xC4;

// Five previous directions, counting entry, by four keys. A piece joins the side the cursor came
// in from to the side it leaves by: after Up the line comes from below, so Left needs the corner
// open below and to the left, BBh or BFh. Turning straight back gives the straight piece, as entry
// does.
const Turn turns[] = {
    {"", "Up", 0xBA, 0xB3},        {"", "Down", 0xBA, 0xB3},       {"", "Left", 0xCD, 0xC4},       {"", "Right", 0xCD, 0xC4},
    {"Up", "Up", 0xBA, 0xB3},      {"Up", "Down", 0xBA, 0xB3},     {"Up", "Left", 0xBB, 0xBF},     {"Up", "Right", 0xC9, 0xDA},
    {"Down", "Up", 0xBA, 0xB3},    {"Down", "Down", 0xBA, 0xB3},   {"Down", "Left", 0xBC, 0xD9},   {"Down", "Right", 0xC8, 0xC0},
    {"Left", "Up", 0xC8, 0xC0},    {"Left", "Down", 0xC9, 0xDA},   {"Left", "Left", 0xCD, 0xC4},   {"Left", "Right", 0xCD, 0xC4},
    {"Right", "Up", 0xBC, 0xD9},   {"Right", "Down", 0xBB, 0xBF},  {"Right", "Left", 0xCD, 0xC4},  {"Right", "Right", 0xCD, 0xC4},
};

// Where a key moves the cursor from form row 10, column 40.
std::pair<int, int> after(const std::string& key) {
    // The empty string of an entry case matches none of these and falls through to the starting
    // cell.
    if (key == "Up") return {9, 40};
    if (key == "Down") return {11, 40};
    if (key == "Left") return {10, 39};
    if (key == "Right") return {10, 41};
    return {10, 40};
}

class LineDrawingTurn : public LineDrawingTest, public ::testing::WithParamInterface<std::tuple<Byte, Turn>> {};

TEST_P(LineDrawingTurn, DrawsThePieceJoiningBothDirections) {
    const auto& [style, turn] = GetParam();
    state.line_style = style;
    // A std::string, so that the comparisons with "Up" and "Down" below compare characters and not
    // pointers.
    const std::string previous = turn.previous;
    run(previous + " " + turn.next + " Esc");

    const bool single = style == '2';
    // The first key had no direction before it, so it left a straight piece in the starting cell.
    // A second key that turns back only moves onto that cell and does not redraw it.
    if (!previous.empty()) {
        const bool vertical = previous == "Up" || previous == "Down";
        expect_drawn(10, 40, vertical ? (single ? single_vertical : double_vertical)
                                      : (single ? single_horizontal : double_horizontal));
    }
    // The second key draws into the cell the first one moved to; on entry that is the starting
    // cell itself.
    const auto [row, column] = after(previous);
    expect_drawn(row, column, single ? turn.single_piece : turn.double_piece);
    const auto [end_row, end_column] = after(turn.next);
    // after() answers for a start at 10, 40, so its result is used as a step. For Up then Left:
    // row 9 + 10 - 10 = 9, column 40 + 39 - 40 = 39.
    expect_cursor(row + end_row - 10, column + end_column - 40);
}

INSTANTIATE_TEST_SUITE_P(BothSets, LineDrawingTurn,
                         ::testing::Combine(::testing::Values(Byte{'1'}, Byte{'2'}), ::testing::ValuesIn(turns)),
                         [](const auto& info) {
                             // Test names must be unique and made of letters and digits, so the
                             // empty previous key becomes "Entry", as in "DoubleEntryThenUp".
                             const Turn& t = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param) == '1' ? "Double" : "Single") +
                                    (*t.previous ? t.previous : "Entry") + "Then" + t.next;
                         });

TEST_F(LineDrawingTest, ABoxIsDrawnByTurning) {
    at(5, 5);
    // The first Right leaves a horizontal piece in the corner at 5, 5. The last Right, arriving
    // there after an Up, replaces it with C9h; without it the box would stay open at that corner.
    run("Right Right Down Down Left Left Up Up Right Esc");
    EXPECT_EQ(harness::row_text(4, 4, 3), "╔═╗");
    EXPECT_EQ(harness::row_text(5, 4, 3), "║ ║");
    EXPECT_EQ(harness::row_text(6, 4, 3), "╚═╝");
    EXPECT_EQ(text_at(5, 5), 0xC9);
    EXPECT_EQ(text_at(6, 6), '.');
    EXPECT_EQ(text_at(7, 7), 0xBC);
    expect_cursor(5, 6);
}

struct Wrap {
    const char* name;
    Byte menus_visible;
    // Form row and column at the start. The case names count rows on the screen from 0 instead, so
    // "Row20" with view_top 0 is form row 21.
    int row, column, view_top;
    const char* key;
    int end_row, end_column;  // form row and column afterwards
    Byte piece;               // drawn into the starting cell
};
void PrintTo(const Wrap& w, std::ostream* os) { *os << w.name; }

class LineDrawingWrap : public LineDrawingTest, public ::testing::WithParamInterface<Wrap> {};

TEST_P(LineDrawingWrap, KeepsTheCursorInsideTheView) {
    const Wrap& w = GetParam();
    state.menus_visible_flag = w.menus_visible;
    at(w.row, w.column, w.view_top);
    run(std::string(w.key) + " Esc");
    // Only the form is checked here: expect_drawn looks at screen row "row - 1", which is wrong
    // once the view is scrolled.
    EXPECT_EQ(text_at(w.row, w.column), w.piece);
    expect_cursor(w.end_row, w.end_column);
    EXPECT_EQ(state.view_top, w.view_top) << "the view does not scroll";
}

// With the menus shown the view is 21 rows high, hidden it is 25. With view_top 4 it covers form
// rows 5 to 25, so Up from row 5 goes to 4 + 21 = 25 and Down from row 25 goes back to 5. Left and
// Right wrap within their row.
INSTANTIATE_TEST_SUITE_P(
    Edges, LineDrawingWrap,
    ::testing::Values(
        Wrap{"UpFromTopOfViewGoesToRow20", 1, 1, 7, 0, "Up", 21, 7, 0xBA},
        Wrap{"UpFromTopOfScrolledView", 1, 5, 7, 4, "Up", 25, 7, 0xBA},
        Wrap{"DownFromRow20GoesToTopOfSameView", 1, 25, 7, 4, "Down", 5, 7, 0xBA},
        Wrap{"DownWithinView", 1, 20, 7, 0, "Down", 21, 7, 0xBA},
        Wrap{"UpFromRow0MenusHidden", 0, 1, 7, 0, "Up", 25, 7, 0xBA},
        Wrap{"DownFromRow24MenusHidden", 0, 25, 7, 0, "Down", 1, 7, 0xBA},
        Wrap{"DownPastRow20MenusHidden", 0, 21, 7, 0, "Down", 22, 7, 0xBA},
        Wrap{"LeftFromColumn1", 1, 3, 1, 0, "Left", 3, 80, 0xCD},
        Wrap{"RightFromColumn80", 0, 3, 80, 0, "Right", 3, 1, 0xCD}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineDrawingTest, PenUpMovesWithoutDrawingAndDownStartsStraight) {
    // With the pen up the Rights would make the Down a corner; putting the
    // pen down forgets them.
    run("F2 Right Right F2 Down Esc");
    expect_untouched(10, 40);
    expect_untouched(10, 41);
    // Two Rights lead from column 40 to 42, where Down draws the first piece. Had the direction
    // been kept it would be the corner BBh.
    expect_drawn(10, 42, double_vertical);
    expect_cursor(11, 42);
}

TEST_F(LineDrawingTest, PenUpChangesNothingAnywhere) {
    // start() and draw() are called apart so that the copy of the form is taken just before the
    // keys are handled.
    start("F2 Right Down Left Left Up Up Esc");
    const auto before = state.form;
    draw();
    EXPECT_EQ(state.form.screen_text, before.screen_text);
    EXPECT_EQ(state.form.screen_attributes, before.screen_attributes);
    // Only the menu appeared.
    for (int r = 0; r < 21; ++r) EXPECT_EQ(harness::row_text(r, 0, 80), std::string(80, ' ')) << r;
    expect_cursor(9, 39);
}

TEST_F(LineDrawingTest, F3SwitchesTheSetAndForgetsTheDirection) {
    run("Right F3 Down Esc");
    expect_drawn(10, 40, double_horizontal);
    expect_drawn(10, 41, single_vertical);  // straight, not the corner after Right
    EXPECT_EQ(state.line_style, '2');
}

TEST_F(LineDrawingTest, TheSetIsKeptAndThePenPutDownOnTheNextUse) {
    // Leaves with the pen up and the single set chosen. The next run draws at once, in single
    // lines, so the set outlasts the call and the pen does not.
    run("F3 F2 Esc");
    EXPECT_EQ(state.line_style, '2');
    run("Right Esc");
    expect_drawn(10, 40, single_horizontal);
    run("F3 Left Esc");
    expect_drawn(10, 41, double_horizontal);
    EXPECT_EQ(state.line_style, '1');
}

TEST_F(LineDrawingTest, OtherKeysDoNothing) {
    run("\"a\" Enter Home F4 F10 Alt-F6 Ctrl-F6 Right Esc");
    expect_drawn(10, 40, double_horizontal);
    expect_untouched(10, 41);
    // The form has 25 * 80 = 2000 cells, and only the one drawn by Right may have lost its dot.
    EXPECT_EQ(std::count(state.form.screen_text.begin(), state.form.screen_text.end(), Byte{'.'}), 1999);
    expect_cursor(10, 41);
}

TEST_F(LineDrawingTest, HelpKeepsTheDirection) {
    // F1 shows the help, left with Esc; the Down after it still turns the corner.
    run("Right F1 Esc Down Esc");
    EXPECT_EQ(state.help_topic_number, 4);
    expect_drawn(10, 41, 0xBB);
}

TEST_F(LineDrawingTest, DataModeDrawsIntoTheTextOnly) {
    painter::set_text(state.edit_mode_word, "Data");
    // Columns 38 to 43 cover the two cells drawn and their neighbours, so a piece stored into the
    // pictures would overwrite a "9".
    std::fill_n(state.form.screen_pictures.begin() + cell_offset(10, 38), 6, Byte{'9'});
    const auto pictures = state.form.screen_pictures;
    run("Right Right Esc");
    expect_drawn(10, 40, double_horizontal);
    expect_drawn(10, 41, double_horizontal);
    EXPECT_EQ(state.form.screen_pictures, pictures);
    EXPECT_FALSE(state.text_mode()) << "the mode is kept";
}

TEST_F(LineDrawingTest, MenuWindowShowsThePenText) {
    run("Esc");
    EXPECT_EQ(shown_screen(), golden("line_drawing_menu.txt"));
}

struct PenTextCase {
    Byte style;
    const char* keys;
    const char* pen_text;
};
void PrintTo(const PenTextCase& c, std::ostream* os) { *os << c.style << " " << c.keys; }

class LineDrawingPenText : public LineDrawingTest, public ::testing::WithParamInterface<PenTextCase> {};

TEST_P(LineDrawingPenText, ShowsTheCrossOfTheSetAndThePen) {
    state.line_style = GetParam().style;
    run(GetParam().keys);
    // "Line Drawing: " takes columns 0 to 13, so the pen text starts at 14. "Up" is padded to the
    // width of "Down", so nothing of the longer word remains after F2.
    EXPECT_EQ(harness::row_text(22, 14, 6), GetParam().pen_text);
    EXPECT_EQ(harness::row_attributes(22, 14, 6), "0E0E0E0E0E0E");
    EXPECT_EQ(harness::row_text(22, 0, 14), "Line Drawing: ");
}

INSTANTIATE_TEST_SUITE_P(PenAndSet, LineDrawingPenText,
                         ::testing::Values(PenTextCase{'1', "Esc", "╬ Down"}, PenTextCase{'1', "F2 Esc", "╬ Up  "},
                                           PenTextCase{'1', "F2 F2 Esc", "╬ Down"},
                                           PenTextCase{'1', "F3 Esc", "┼ Down"}, PenTextCase{'2', "Esc", "┼ Down"},
                                           PenTextCase{'2', "F3 F2 Esc", "╬ Up  "}));

TEST_F(LineDrawingTest, MenusHiddenShowNoMenuAndTheKeysWorkTheSame) {
    state.menus_visible_flag = 0;
    at(10, 40);
    start("F2 F3 F2 Right Down Esc");
    // Form rows 23 to 25 are filled with "3", "4" and "5", the rows where the menu would stand, so
    // a menu drawn there would change the text compared below.
    for (int r = 23; r <= 25; ++r) std::fill_n(state.form.screen_text.begin() + cell_offset(r, 1), 80, static_cast<Byte>('0' + r % 10));
    painter::show_form(state);
    const std::string bottom = harness::row_text(22, 0, 80) + harness::row_text(23, 0, 80) + harness::row_text(24, 0, 80);
    draw();
    EXPECT_EQ(harness::row_text(22, 0, 80) + harness::row_text(23, 0, 80) + harness::row_text(24, 0, 80), bottom);
    // F3 was pressed while the pen was up and still switched the set.
    expect_drawn(10, 40, single_horizontal);
    expect_drawn(10, 41, 0xBF);
    expect_cursor(11, 41);
}

// Through the text-mode loop: line drawing marks the form changed even when
// nothing was drawn, and the form and the text menu are shown again after it.
TEST(LineDrawingInTextLoop, MarksTheFormChangedAndRedraws) {
    struct Case {
        const char* keys;
        Byte cell;
    };
    for (const Case& c : {Case{"Ctrl-F6 Esc", ' '}, Case{"Ctrl-F6 Right Right Esc", 0xCD}}) {
        SCOPED_TRACE(c.keys);
        harness::HeadlessSession session(c.keys);
        PainterState state;
        // Esc ends line drawing, not the loop, which goes on asking for keys until the script runs
        // out. The exception is thus the normal end here, and the state outside the loop can still
        // be examined.
        EXPECT_THROW(painter::edit_text_loop(state), pc::ScriptExhausted);
        EXPECT_EQ(state.modified_flag, 'Y');
        EXPECT_EQ(state.form.screen_text[cell_offset(1, 2)], c.cell);
        EXPECT_EQ(harness::row_text(0, 1, 1), harness::glyph(c.cell));
        EXPECT_EQ(harness::row_text(22, 0, 11), "F1=Help  F2") << "the text menu is back";
    }
}

}  // namespace
