// Clear form (Alt-F6): each of its four choices against the four layers of
// the form, the menu window, the keys it ignores, and Esc, which leaves
// everything as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/painter/golden.hpp"
#include "painter/clear_form.hpp"
#include "painter/painter_state.hpp"
#include "painter/text_loop.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/painter/cursor_placement.hpp"

namespace {

using painter_tests::golden;
using painter_tests::shown_screen;

using painter::Byte;
using painter::cell_offset;
using painter::FormImage;
using painter::Layer;
using painter::PainterState;

Layer filled(Byte value) {
    Layer layer;
    layer.fill(value);
    return layer;
}

painter::Row blank_row() {
    painter::Row row;
    row.fill(' ');
    return row;
}

// Form row r as the screen dump shows it: glyphs, and attributes in hex.
std::string row_glyphs(const Layer& text, int r) {
    std::string out;
    for (int c = 1; c <= 80; ++c) out += harness::glyph(text[cell_offset(r, c)]);
    return out;
}
std::string row_hex(const Layer& attributes, int r) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (int c = 1; c <= 80; ++c) {
        const Byte b = attributes[cell_offset(r, c)];
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// A form with something in every layer: text and attributes that differ from
// cell to cell, a field of pictures on each row and two named fields.
FormImage busy_form() {
    FormImage form;
    painter::clear_form_image(form);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            form.screen_text[cell_offset(r, c)] = static_cast<Byte>('A' + (r + c) % 26);
            form.screen_attributes[cell_offset(r, c)] = static_cast<Byte>(r * 9 + c);
            if (c >= 10 && c < 15) form.screen_pictures[cell_offset(r, c)] = 'X';
        }
    const char* names[] = {"CUSTOMER-NAME", "ORDER-NUMBER"};
    for (int i = 1; i <= 2; ++i) {
        const painter::FieldNameEntry entry = painter::field_name_entry(form, i);
        entry.row() = static_cast<Byte>(i);
        entry.column() = 10;
        const std::string name = names[i - 1];
        std::copy(name.begin(), name.end(), entry.name().begin());
    }
    painter::field_name_count(form) = 2;
    return form;
}

// The painter as a user left it before Alt-F6: a busy form, the cursor on
// form row 12, column 33 of a scrolled view, something on each undo stack.
class ClearFormTest : public ::testing::Test {
protected:
    ClearFormTest() {
        state.form = busy_form();
        state.keyboard_status_flags.fill('N');
        state.active_background = 1;
        state.active_foreground = 15;
        state.set_active_attribute();  // 1Fh
        state.line_snapshot.fill('Q');
        state.retype_stack.push('R');
        state.restore_character_stack.push({'S', 0x70});
        state.restore_line_stack.push({});
        state.generate_region = {2, 3, 4, 5};
        painter_tests::place_cursor(state, 12, 33, 3);
    }

    // Runs CLEAR-FORM over the keys, which it must take to the last.
    void clear(const std::string& keys) {
        harness::HeadlessSession session(keys);
        painter::clear_form(state);
        EXPECT_EQ(session.events_left(), 0u) << "keys left over";
        after_screen = shown_screen();
    }

    // What no choice touches.
    void expect_cursor_view_and_stacks_kept() const {
        EXPECT_EQ(state.row_digits, 12);
        EXPECT_EQ(state.column_digits, 33);
        EXPECT_EQ(state.cursor_row, 8);
        EXPECT_EQ(state.cursor_column, 32);
        EXPECT_EQ(state.view_top, 3);
        EXPECT_EQ(state.retype_stack.count, 1);
        EXPECT_EQ(state.restore_character_stack.count, 1);
        EXPECT_EQ(state.restore_line_stack.count, 1);
        EXPECT_EQ((std::array<Byte, 4>{2, 3, 4, 5}), state.generate_region);
        EXPECT_TRUE(state.text_mode());
    }

    PainterState state;
    std::string after_screen;
};

struct ChoiceCase {
    const char* key;
    bool clears_text, paints_attributes, clears_data;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.key; }

class ClearFormChoice : public ClearFormTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ClearFormChoice, ChangesItsLayersAndNoOther) {
    const ChoiceCase& c = GetParam();
    const FormImage before = state.form;
    clear(c.key);

    EXPECT_EQ(state.form.screen_text, c.clears_text ? filled(' ') : before.screen_text);
    EXPECT_EQ(state.form.screen_attributes, c.paints_attributes ? filled(0x1F) : before.screen_attributes);
    EXPECT_EQ(state.form.screen_pictures, c.clears_data ? filled(' ') : before.screen_pictures);
    if (c.clears_data) {
        Layer no_names = filled(' ');
        no_names[0] = 0;
        EXPECT_EQ(state.form.screen_field_names, no_names);
    } else {
        EXPECT_EQ(state.form.screen_field_names, before.screen_field_names);
    }

    EXPECT_EQ(state.modified_flag, 'Y');
    EXPECT_EQ(state.line_snapshot, blank_row());
    expect_cursor_view_and_stacks_kept();

    // The form is shown as it now stands (screen row 0 is form row 4 of the
    // scrolled view), and the status line over the menu.
    for (int screen_row : {0, 20}) {
        EXPECT_EQ(harness::row_text(screen_row, 0, 80), row_glyphs(state.form.screen_text, screen_row + 4));
        EXPECT_EQ(harness::row_attributes(screen_row, 0, 80), row_hex(state.form.screen_attributes, screen_row + 4));
    }
    EXPECT_EQ(harness::row_text(21, 0, 15), "Screen:NEW     ");
    EXPECT_EQ(harness::row_attributes(21, 29, 1), "1F") << "the Attribute sample in the active attribute";
}

INSTANTIATE_TEST_SUITE_P(Choices, ClearFormChoice,
                         ::testing::Values(ChoiceCase{"F2", true, false, false}, ChoiceCase{"F3", false, true, false},
                                           ChoiceCase{"F4", false, false, true}, ChoiceCase{"F5", true, true, true}));

TEST_F(ClearFormTest, AllWithAttribute07GivesANewForm) {
    state.active_background = 0;
    state.active_foreground = 7;
    state.set_active_attribute();
    clear("F5");
    FormImage new_form;
    painter::clear_form_image(new_form);
    EXPECT_EQ(state.form.screen_text, new_form.screen_text);
    EXPECT_EQ(state.form.screen_attributes, new_form.screen_attributes);
    EXPECT_EQ(state.form.screen_pictures, new_form.screen_pictures);
    EXPECT_EQ(state.form.screen_field_names, new_form.screen_field_names);
}

TEST_F(ClearFormTest, EscChangesNothing) {
    const FormImage before = state.form;
    const PainterState old = state;
    clear("Esc");
    EXPECT_EQ(state.form.screen_text, before.screen_text);
    EXPECT_EQ(state.form.screen_attributes, before.screen_attributes);
    EXPECT_EQ(state.form.screen_pictures, before.screen_pictures);
    EXPECT_EQ(state.form.screen_field_names, before.screen_field_names);
    EXPECT_EQ(state.modified_flag, 'N');
    EXPECT_EQ(state.line_snapshot, old.line_snapshot);
    expect_cursor_view_and_stacks_kept();
    // Nothing is redrawn: the screen holds the menu and nothing else.
    EXPECT_EQ(after_screen, golden("clear_form_menu.txt"));
}

TEST_F(ClearFormTest, MenuWaitsThroughOtherKeysAndHelp) {
    const FormImage before = state.form;
    // Keys that are no choice are passed over; F1 shows the help, which is
    // left with Esc, and the menu still waits for a choice.
    clear("\"x\" Enter F6 F10 Alt-F2 Up F1 Esc F4");
    EXPECT_EQ(state.help_topic_number, 7);
    EXPECT_EQ(state.form.screen_text, before.screen_text);
    EXPECT_EQ(state.form.screen_pictures, filled(' '));
    EXPECT_EQ(painter::field_name_count(state.form), 0);
}

TEST_F(ClearFormTest, ModifiedOnceSetStaysSetAfterEsc) {
    state.modified_flag = 'Y';
    clear("Esc");
    EXPECT_EQ(state.modified_flag, 'Y');
}

// Through the text-mode key loop: Alt-F6 marks the form changed only when
// something was cleared, and the form is redrawn over the menu afterwards.
TEST(ClearFormInTextLoop, MarksTheFormChangedOnlyWhenItClears) {
    struct Case {
        const char* keys;
        char modified;
        char cell;
    };
    const Case cases[] = {{"Alt-F6 Esc", 'N', 'K'}, {"Alt-F6 F2", 'Y', ' '}, {"Alt-F6 F3", 'Y', 'K'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        harness::HeadlessSession session(c.keys);
        PainterState state;
        state.form.screen_text[cell_offset(1, 1)] = 'K';
        EXPECT_THROW(painter::edit_text_loop(state), pc::ScriptExhausted);
        EXPECT_EQ(state.modified_flag, c.modified);
        EXPECT_EQ(state.form.screen_text[cell_offset(1, 1)], c.cell);
        EXPECT_EQ(harness::row_text(0, 0, 1), std::string(1, c.cell));
        EXPECT_EQ(harness::row_text(22, 0, 11), "F1=Help  F2") << "the text menu is back";
    }
}

}  // namespace
