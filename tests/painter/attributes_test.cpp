// The active attribute and its keys, reading attributes and characters from
// the form, blinking through the PC's adapter, and the character palette with
// its selection indicator.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "painter/attributes.hpp"
#include "painter/painter_state.hpp"
#include "painter/status_and_menus.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"

namespace {

using painter::PainterState;
using svc::Byte;

// Tests call the painter's functions directly on a PainterState and look at its fields; only the
// palette drawing test reads the screen back. The helpers set up a cursor position or a palette
// selection that is consistent in itself.
class Attributes : public ::testing::Test {
protected:
    Attributes() {
        painter::fill_character_palette(state);
        // All flags off; among them is flag 7, which a test sets to 'Y' to turn insert on.
        state.keyboard_status_flags.fill('N');
    }
    // Puts the cursor on form row r, column c of the 21-row view.
    void cursor_to(int r, int c) {
        // The cursor is kept twice, zero-based within the view and one-based on the form, and both
        // must agree. Rows past the view scroll it just far enough: row 25 gives view_top 4 and
        // cursor_row 20, and 4 + 20 + 1 is 25 again.
        state.view_top = static_cast<Byte>(r > painter::view_rows ? r - painter::view_rows : 0);
        state.cursor_row = static_cast<Byte>(r - 1 - state.view_top);
        state.cursor_column = static_cast<Byte>(c - 1);
        state.row_digits = r;
        state.column_digits = c;
    }
    std::string indicator() const {
        // Built from the whole range, so that a character code of zero at the front does not end
        // the string.
        return std::string(state.selection_indicator.begin(), state.selection_indicator.end());
    }
    // Moves the selection to palette cell `cell` (the codes stay unshifted).
    void select_cell(int cell) {
        while (state.selected_character < cell) painter::palette_right(state);
        while (state.selected_character > cell) painter::palette_left(state);
    }

    // Declared before the state, so the session is set up first and torn down last.
    harness::HeadlessSession session;
    PainterState state;
};

// --- the active attribute ----------------------------------------------------

using Step = void (*)(PainterState&);
// The keys stand for the functions themselves, so a case can list key presses in order and no
// keyboard input is involved.
constexpr Step alt_f10 = painter::next_foreground;
constexpr Step alt_f8 = painter::next_background;
constexpr Step alt_f7 = painter::toggle_blink_bit;
constexpr Step alt_f9 = painter::toggle_intensity_bit;

// The name also becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. The expected attribute is background * 16 + foreground, as in 2 and 6
// giving 0x26.
struct AttributeCase {
    const char* name;
    Byte background, foreground;
    std::vector<Step> keys;
    Byte expected_background, expected_foreground, expected_attribute;
};
// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct; otherwise a failure prints raw bytes.
void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class ActiveAttribute : public Attributes, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(ActiveAttribute, KeysStepAndToggle) {
    const AttributeCase& c = GetParam();
    state.active_background = c.background;
    state.active_foreground = c.foreground;
    // The halves were assigned by hand, so the combined attribute has to be brought in line before
    // the first key.
    state.set_active_attribute();
    for (Step key : c.keys) key(state);
    EXPECT_EQ(state.active_background, c.expected_background);
    EXPECT_EQ(state.active_foreground, c.expected_foreground);
    EXPECT_EQ(state.active_attribute, c.expected_attribute);
}

// Steps move within 0-7 or 8-15, and the toggles flip bit 3, which changes the group. In the last
// case the background goes 6, 7, 15 and the foreground 14, 15, 7, which makes 0xF7.
INSTANTIATE_TEST_SUITE_P(
    Keys, ActiveAttribute,
    ::testing::Values(
        AttributeCase{"Foreground3Steps", 0, 3, {alt_f10}, 0, 4, 0x04},
        AttributeCase{"Foreground7WrapsTo0", 0, 7, {alt_f10}, 0, 0, 0x00},
        AttributeCase{"Foreground15WrapsTo8", 0, 15, {alt_f10}, 0, 8, 0x08},
        AttributeCase{"Intensity7Gives15ThenStepGives8", 0, 7, {alt_f9, alt_f10}, 0, 8, 0x08},
        AttributeCase{"IntensityOff", 2, 14, {alt_f9}, 2, 6, 0x26},
        AttributeCase{"Background7WrapsTo0", 7, 1, {alt_f8}, 0, 1, 0x01},
        AttributeCase{"Background15WrapsTo8", 15, 1, {alt_f8}, 8, 1, 0x81},
        AttributeCase{"Background0Blink", 0, 7, {alt_f7}, 8, 7, 0x87},
        AttributeCase{"BlinkOff", 9, 14, {alt_f7}, 1, 14, 0x1E},
        AttributeCase{"BothGroupsAtOnce", 6, 14, {alt_f8, alt_f10, alt_f7, alt_f9}, 15, 7, 0xF7}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight steps from any value come back to it, and no step crosses the
// intensity or blink bit.
TEST_F(Attributes, StepsStayWithinTheirGroupOfEight) {
    // The background starts at 15 - start, so the two halves always begin in opposite groups and a
    // step applied to the wrong half cannot go unnoticed.
    for (Byte start = 0; start < 16; ++start) {
        state.active_foreground = start;
        state.active_background = static_cast<Byte>(15 - start);
        for (int i = 0; i < 8; ++i) {
            painter::next_foreground(state);
            painter::next_background(state);
            ASSERT_EQ(state.active_foreground & 8, start & 8) << "foreground from " << int(start);
            ASSERT_EQ(state.active_background & 8, (15 - start) & 8) << "background from " << int(15 - start);
            ASSERT_EQ(state.active_attribute, state.active_background * 16 + state.active_foreground);
        }
        EXPECT_EQ(state.active_foreground, start);
        EXPECT_EQ(state.active_background, 15 - start);
    }
}

TEST_F(Attributes, ReadAttributeTakesTheCursorCell) {
    for (Byte attribute : {Byte{0x1E}, Byte{0x00}, Byte{0xF0}, Byte{0x8F}, Byte{0x7A}}) {
        // Every other cell holds 0x07, which is not among the tested values, so reading a wrong
        // cell fails. Row 25 also needs a scrolled view, so the view's top row has to be counted
        // in.
        state.form.screen_attributes.fill(0x07);
        state.form.screen_attributes[painter::cell_offset(25, 80)] = attribute;
        cursor_to(25, 80);
        painter::read_attribute(state);
        EXPECT_EQ(state.active_attribute, attribute);
        EXPECT_EQ(state.active_background, attribute >> 4);
        EXPECT_EQ(state.active_foreground, attribute & 0x0F);
    }
}

// --- reading and painting cells ----------------------------------------------

TEST_F(Attributes, ReadCharacterPushesTheCellCharacterWithTheActiveAttribute) {
    cursor_to(3, 5);
    state.form.screen_text[painter::cell_offset(3, 5)] = 0xB3;
    state.form.screen_attributes[painter::cell_offset(3, 5)] = 0x4F;
    // Differs from the cell's own 0x4F, to show that the pushed entry combines the cell's
    // character with the active attribute.
    state.active_attribute = 0x1E;
    painter::read_character(state);
    ASSERT_EQ(state.restore_character_stack.count, 1);
    EXPECT_EQ(state.restore_character_stack.top().character, 0xB3);
    EXPECT_EQ(state.restore_character_stack.top().attribute, 0x1E);
}

TEST_F(Attributes, ReadCharacterReadsTheTextInDataMode) {
    painter::set_text(state.edit_mode_word, "Data");
    cursor_to(1, 1);
    state.form.screen_text[0] = 'T';
    // Text and picture differ at the same cell, so the result shows which of the two was read.
    state.form.screen_pictures[0] = '9';
    painter::read_character(state);
    EXPECT_EQ(state.restore_character_stack.top().character, 'T');
}

TEST_F(Attributes, ReadCharacterOnAFullStackDropsTheOldest) {
    // Each entry's character is its own index, which makes the shift visible: items[78] held 78
    // and holds 79 once the oldest is dropped.
    for (int i = 0; i < 80; ++i) state.restore_character_stack.push({static_cast<Byte>(i), 0x07});
    cursor_to(1, 1);
    state.form.screen_text[0] = 'Z';
    painter::read_character(state);
    const auto& stack = state.restore_character_stack;
    EXPECT_EQ(stack.count, 80);
    EXPECT_EQ(stack.items[0].character, 1);  // item 0 is gone
    EXPECT_EQ(stack.items[78].character, 79);
    EXPECT_EQ(stack.items[79].character, 'Z');
}

TEST_F(Attributes, PaintAttributeRecoloursTheCellAndAdvances) {
    cursor_to(4, 10);
    const int cell = painter::cell_offset(4, 10);
    state.form.screen_text[cell] = 'Q';
    state.form.screen_text[cell + 1] = 'R';
    state.active_attribute = 0x1E;
    painter::paint_attribute(state);
    EXPECT_EQ(state.form.screen_text[cell], 'Q');
    EXPECT_EQ(state.form.screen_attributes[cell], 0x1E);
    EXPECT_EQ(state.form.screen_text[cell + 1], 'R');
    EXPECT_EQ(state.form.screen_attributes[cell + 1], 0x07);
    // The one-based column goes from 10 to 11 and the zero-based one from 9 to 10; both have to
    // move together.
    EXPECT_EQ(state.column_digits, 11);
    EXPECT_EQ(state.cursor_column, 10);
}

TEST_F(Attributes, PaintAttributeWithInsertOnInsertsACopy) {
    // Flag 7 is insert. The row "QR" becomes "QQR": the left Q takes the new colour, the copy
    // keeps 0x07, and the cells behind move right by one.
    state.keyboard_status_flags[7] = 'Y';
    cursor_to(4, 10);
    const int cell = painter::cell_offset(4, 10);
    state.form.screen_text[cell] = 'Q';
    state.form.screen_text[cell + 1] = 'R';
    state.form.screen_text[painter::cell_offset(4, 80)] = 'L';  // pushed off the row
    state.active_attribute = 0x1E;
    painter::paint_attribute(state);
    EXPECT_EQ(state.form.screen_text[cell], 'Q');
    EXPECT_EQ(state.form.screen_attributes[cell], 0x1E);
    EXPECT_EQ(state.form.screen_text[cell + 1], 'Q');
    EXPECT_EQ(state.form.screen_attributes[cell + 1], 0x07);
    EXPECT_EQ(state.form.screen_text[cell + 2], 'R');
    // The 'L' from column 80 is lost: column 80 now holds the blank that stood before it, and
    // nothing wraps to the start of row 5.
    EXPECT_EQ(state.form.screen_text[painter::cell_offset(4, 80)], ' ');
    EXPECT_EQ(state.form.screen_text[painter::cell_offset(5, 1)], ' ');
    EXPECT_EQ(state.column_digits, 11);
}

// --- blinking ----------------------------------------------------------------

struct BlinkCase {
    const char* name;
    pc::Adapter adapter;
    Byte monitor_class;
};
void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.name; }

// Not derived from Attributes, because each case needs a session of its own with a particular
// adapter.
class Blinking : public ::testing::TestWithParam<BlinkCase> {};

TEST_P(Blinking, AltF2SwitchesTheAdapterBackAndForth) {
    harness::HeadlessSession session("", GetParam().adapter);
    PainterState state;
    state.monitor_class = GetParam().monitor_class;
    // The test relies on blinking being on at the start, so that the first toggle turns it off.
    // The painter's own flag and the adapter must then agree after each toggle.
    ASSERT_TRUE(pc::machine().video.blink_enabled);
    painter::toggle_blinking(state);
    EXPECT_EQ(state.blink_enabled, 0);
    EXPECT_FALSE(pc::machine().video.blink_enabled);
    painter::toggle_blinking(state);
    EXPECT_EQ(state.blink_enabled, 1);
    EXPECT_TRUE(pc::machine().video.blink_enabled);
}

INSTANTIATE_TEST_SUITE_P(Adapters, Blinking,
                         ::testing::Values(BlinkCase{"VgaThroughTheBios", pc::Adapter::vga, 2},
                                           BlinkCase{"EgaThroughTheBios", pc::Adapter::ega, 2},
                                           BlinkCase{"CgaThroughItsPort", pc::Adapter::cga, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the character palette ---------------------------------------------------

TEST_F(Attributes, PaletteStartsWithCodes1To80AndCell33Selected) {
    // Cells count from 1 but the arrays from 0, hence i - 1. Attribute 0x0E marks the selected
    // cell and 0x06 the others.
    for (int i = 1; i <= 80; ++i) {
        EXPECT_EQ(state.palette_codes[i - 1], i);
        EXPECT_EQ(state.palette_attributes[i - 1], i == 33 ? 0x0E : 0x06) << "cell " << i;
    }
    EXPECT_EQ(state.selected_character, 33);
    // The indicator shows the selected code as character, hex and decimal: '!' is 21h, or 33.
    EXPECT_EQ(indicator(), "!/21h/033");
}

TEST_F(Attributes, SelectionMovesAndCarriesTheHighlight) {
    painter::palette_left(state);
    EXPECT_EQ(state.selected_character, 32);
    EXPECT_EQ(state.palette_attributes[31], 0x0E);
    EXPECT_EQ(state.palette_attributes[32], 0x06);
    EXPECT_EQ(indicator(), " /20h/032");
    // From 32 the first step returns to 33 and the second reaches 34, so two cells have to give up
    // the highlight again.
    painter::palette_right(state);
    painter::palette_right(state);
    EXPECT_EQ(state.selected_character, 34);
    EXPECT_EQ(state.palette_attributes[31], 0x06);
    EXPECT_EQ(state.palette_attributes[32], 0x06);
    EXPECT_EQ(state.palette_attributes[33], 0x0E);
    EXPECT_EQ(indicator(), "\"/22h/034");
    // Counts over the whole palette, to catch a highlight left behind in a cell not looked at
    // above.
    EXPECT_EQ(std::count(state.palette_attributes.begin(), state.palette_attributes.end(), 0x0E), 1);
}

TEST_F(Attributes, IndicatorFor41h) {
    // With unshifted codes the cell number equals the code, so cell 0x41 = 65 holds 'A'.
    select_cell(0x41);
    EXPECT_EQ(indicator(), "A/41h/065");
    painter::show_character_palette(state);
    EXPECT_EQ(harness::row_text(22, 68, 9), "A/41h/065");
    EXPECT_EQ(harness::row_attributes(22, 68, 9), "060606060606060606");
    EXPECT_EQ(harness::row_text(24, 64, 1), "A");
    // Two hex digits per cell: of three neighbours only the middle one, the 'A', is highlighted.
    EXPECT_EQ(harness::row_attributes(24, 63, 3), "060E06");
}

TEST_F(Attributes, CtrlF3AtCell1LowersEveryCodeThroughZeroToFFh) {
    select_cell(1);
    ASSERT_EQ(state.palette_codes[0], 1);
    // The selection cannot go below cell 1, so the codes move instead. The first goes 1, 0, FFh
    // over the two presses, while the last goes 80, 79, 78.
    painter::palette_left(state);
    EXPECT_EQ(state.selected_character, 1);
    EXPECT_EQ(state.palette_codes[0], 0x00);
    EXPECT_EQ(state.palette_codes[79], 79);
    // The zero byte is given by count, since a literal starting with it would be taken as empty.
    EXPECT_EQ(indicator(), std::string(1, '\0') + "/00h/000");
    painter::palette_left(state);
    EXPECT_EQ(state.palette_codes[0], 0xFF);
    EXPECT_EQ(state.palette_codes[79], 78);
    EXPECT_EQ(state.palette_attributes[0], 0x0E);
    EXPECT_EQ(indicator(), "\xFF/FFh/255");
}

TEST_F(Attributes, CtrlF4AtCell80RaisesEveryCodeThroughFFhToZero) {
    // Cell 80 starts with code 80, so it takes 255 - 80 = 175 further presses to reach FFh there.
    select_cell(80);
    while (state.palette_codes[79] != 0xFF) painter::palette_right(state);
    EXPECT_EQ(indicator(), "\xFF/FFh/255");
    painter::palette_right(state);
    EXPECT_EQ(state.selected_character, 80);
    EXPECT_EQ(state.palette_codes[79], 0x00);
    EXPECT_EQ(state.palette_codes[0], 0xB1);  // 0 - 79, modulo 256
    EXPECT_EQ(state.palette_attributes[79], 0x0E);
    EXPECT_EQ(indicator(), std::string(1, '\0') + "/00h/000");
}

// However far it is shifted, the palette holds 80 consecutive codes modulo 256.
TEST_F(Attributes, PaletteStaysConsecutiveThroughAFullTurn) {
    select_cell(80);
    // 300 steps are more than the 256 of a full turn, so every cell passes the wrap from FFh to 0
    // at least once.
    for (int i = 0; i < 300; ++i) {
        painter::palette_right(state);
        for (int c = 1; c < 80; ++c)
            ASSERT_EQ(static_cast<Byte>(state.palette_codes[c - 1] + 1), state.palette_codes[c]) << "step " << i;
    }
    select_cell(1);
    for (int i = 0; i < 300; ++i) painter::palette_left(state);
    // The sum is an int, so without the cast 255 + 1 would be 256 and never equal the 0 that
    // follows.
    for (int c = 1; c < 80; ++c) ASSERT_EQ(static_cast<Byte>(state.palette_codes[c - 1] + 1), state.palette_codes[c]);
}

TEST_F(Attributes, SelectCharacterTypesThePaletteCode) {
    // B3h is 179 and lies outside the unshifted codes 1 to 80, so the palette must be shifted 99
    // times at cell 80.
    select_cell(80);
    while (state.palette_codes[79] != 0xB3) painter::palette_right(state);
    cursor_to(2, 3);
    state.active_attribute = 0x1E;
    painter::select_character(state);
    EXPECT_EQ(state.form.screen_text[painter::cell_offset(2, 3)], 0xB3);
    EXPECT_EQ(state.form.screen_attributes[painter::cell_offset(2, 3)], 0x1E);
    EXPECT_EQ(state.column_digits, 4);
    // The code is also left in painter_key, where a typed character would be.
    EXPECT_EQ(state.painter_key.character, 0xB3);
}

// In data mode the code goes into the pictures, with no test for a picture character.
TEST_F(Attributes, SelectCharacterInDataModeStoresThePictureUnchecked) {
    painter::set_text(state.edit_mode_word, "Data");
    select_cell(1);
    // At cell 1 this lowers the codes and so puts 0 into the selected cell, a value that no
    // picture would normally hold.
    painter::palette_left(state);  // code 0
    cursor_to(1, 1);
    painter::select_character(state);
    EXPECT_EQ(state.form.screen_pictures[0], 0x00);
    // The text layer stays blank: in data mode only the picture changes, though the cursor
    // advances as usual.
    EXPECT_EQ(state.form.screen_text[0], ' ');
    EXPECT_EQ(state.column_digits, 2);
}

}  // namespace
