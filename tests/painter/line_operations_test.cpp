// The row operations F3 to F6 and the character keys F7 to F9, in text mode
// and in data mode; the limits of the undo stacks and their refusals; and the
// round trip of Delete-Line and Restore-Line over random forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/painter/cursor_placement.hpp"
#include "painter/cursor_movement.hpp"
#include "painter/field_names.hpp"
#include "painter/line_operations.hpp"
#include "painter/typing.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"

namespace {

using painter::Byte;
using painter::cell_offset;
using painter::FormImage;
using painter::PainterState;
using painter::Row;

constexpr unsigned thud_hz = 100;

Row row_of(const painter::Layer& layer, int row) {
    Row cells;
    std::copy_n(layer.begin() + cell_offset(row, 1), 80, cells.begin());
    return cells;
}

Row filled(Byte value) {
    Row cells;
    cells.fill(value);
    return cells;
}

// Row r of the text: "T" and its number, then one more character per column;
// of the attributes: r in every cell; of the pictures: "9"s from column r.
void label_form(FormImage& form) {
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            form.screen_text[cell_offset(r, c)] = static_cast<Byte>(c == 1 ? 'T' : 'A' + (r + c) % 26);
            form.screen_attributes[cell_offset(r, c)] = static_cast<Byte>(r);
            form.screen_pictures[cell_offset(r, c)] = c >= r && c < r + 5 ? '9' : ' ';
        }
}

void set_entry(FormImage& form, int i, int row, int column, Byte name_letter) {
    const painter::FieldNameEntry entry = painter::field_name_entry(form, i);
    entry.row() = static_cast<Byte>(row);
    entry.column() = static_cast<Byte>(column);
    std::fill(entry.name().begin(), entry.name().end(), name_letter);
}

struct RowColumn {
    int row;
    int column;
    bool operator==(const RowColumn&) const = default;
};
std::ostream& operator<<(std::ostream& out, const RowColumn& p) { return out << "(" << p.row << "," << p.column << ")"; }

std::vector<RowColumn> entry_places(FormImage& form) {
    std::vector<RowColumn> places;
    for (int i = 1; i <= painter::field_names_in_use(form); ++i) {
        const painter::FieldNameEntry entry = painter::field_name_entry(form, i);
        places.push_back({entry.row(), entry.column()});
    }
    return places;
}

class LineOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.keyboard_status_flags.fill('N');
        at(10, 7);
    }
    void at(int row, int column, int view_top = 0) { painter_tests::place_cursor(state, row, column, view_top); }
    void data_mode() { painter::set_text(state.edit_mode_word, "Data"); }
    int thuds() const {
        return static_cast<int>(std::count_if(session.tones().begin(), session.tones().end(),
                                              [](const pc::Tone& t) { return t.frequency_hz == thud_hz; }));
    }

    harness::HeadlessSession session;
    PainterState state;
};

TEST_F(LineOperationsTest, InsertLineOpensABlankRowAtTheCursor) {
    label_form(state.form);
    const FormImage old = state.form;

    painter::insert_line(state);

    for (int r = 1; r <= 9; ++r) EXPECT_EQ(row_of(state.form.screen_text, r), row_of(old.screen_text, r)) << r;
    EXPECT_EQ(row_of(state.form.screen_text, 10), filled(' '));
    EXPECT_EQ(row_of(state.form.screen_attributes, 10), filled(0x07));
    for (int r = 11; r <= 25; ++r) {
        EXPECT_EQ(row_of(state.form.screen_text, r), row_of(old.screen_text, r - 1)) << r;
        EXPECT_EQ(row_of(state.form.screen_attributes, r), row_of(old.screen_attributes, r - 1)) << r;
    }
    EXPECT_EQ(state.form.screen_pictures, old.screen_pictures);
    EXPECT_EQ(state.line_snapshot, filled(' '));
    EXPECT_EQ(harness::row_text(10, 0, 1), "T");  // the screen shows old row 10 on row 11
    EXPECT_EQ(harness::row_text(9, 0, 1), " ");
    EXPECT_EQ(state.row_digits, 10);
}

TEST_F(LineOperationsTest, InsertLineOnRow25BlanksRow25Only) {
    label_form(state.form);
    FormImage expected = state.form;
    std::fill_n(expected.screen_text.begin() + cell_offset(25, 1), 80, Byte{' '});
    std::fill_n(expected.screen_attributes.begin() + cell_offset(25, 1), 80, Byte{0x07});
    at(25, 1, 4);

    painter::insert_line(state);

    EXPECT_EQ(state.form.screen_text, expected.screen_text);
    EXPECT_EQ(state.form.screen_attributes, expected.screen_attributes);
}

TEST_F(LineOperationsTest, RepeatLineCopiesTheCursorRowBelowIt) {
    label_form(state.form);
    const FormImage old = state.form;

    painter::repeat_line(state);

    for (int r = 1; r <= 10; ++r) EXPECT_EQ(row_of(state.form.screen_text, r), row_of(old.screen_text, r)) << r;
    for (int r = 11; r <= 25; ++r) {
        EXPECT_EQ(row_of(state.form.screen_text, r), row_of(old.screen_text, r - 1)) << r;
        EXPECT_EQ(row_of(state.form.screen_attributes, r), row_of(old.screen_attributes, r - 1)) << r;
    }
    EXPECT_EQ(state.line_snapshot, row_of(old.screen_text, 10));
}

// In data mode F3 and F5 move the pictures and the names down, not the text
// or the attributes; the names pushed to row 26 go.
TEST_F(LineOperationsTest, DataModeInsertAndRepeatMoveTheFieldNames) {
    for (auto operation : {painter::insert_line, painter::repeat_line}) {
        state = PainterState();
        state.keyboard_status_flags.fill('N');
        at(10, 7);
        data_mode();
        label_form(state.form);
        painter::field_name_count(state.form) = 4;
        set_entry(state.form, 1, 9, 9, 'A');
        set_entry(state.form, 2, 25, 25, 'B');
        set_entry(state.form, 3, 10, 10, 'C');
        set_entry(state.form, 4, 24, 24, 'D');
        const FormImage old = state.form;

        operation(state);

        EXPECT_EQ(entry_places(state.form), (std::vector<RowColumn>{{9, 9}, {11, 10}, {25, 24}}));
        EXPECT_EQ(painter::field_name_entry(state.form, 3).name()[0], 'D');
        EXPECT_EQ(painter::field_name_entry(state.form, 4).row(), ' ');
        EXPECT_EQ(state.form.screen_text, old.screen_text);
        EXPECT_EQ(state.form.screen_attributes, old.screen_attributes);
        const bool insert = operation == painter::insert_line;
        EXPECT_EQ(row_of(state.form.screen_pictures, 10), insert ? filled(' ') : row_of(old.screen_pictures, 10));
        for (int r = 11; r <= 25; ++r)
            EXPECT_EQ(row_of(state.form.screen_pictures, r), row_of(old.screen_pictures, r - 1)) << r;
    }
}

TEST_F(LineOperationsTest, DeleteLinePushesTheRowAndMovesTheRestUp) {
    label_form(state.form);
    const FormImage old = state.form;
    at(3, 7);

    painter::delete_line(state);

    ASSERT_EQ(state.restore_line_stack.count, 1);
    EXPECT_EQ(state.restore_line_stack.top().characters, row_of(old.screen_text, 3));
    EXPECT_EQ(state.restore_line_stack.top().attributes, row_of(old.screen_attributes, 3));
    for (int r = 3; r <= 24; ++r) {
        EXPECT_EQ(row_of(state.form.screen_text, r), row_of(old.screen_text, r + 1)) << r;
        EXPECT_EQ(row_of(state.form.screen_attributes, r), row_of(old.screen_attributes, r + 1)) << r;
    }
    EXPECT_EQ(row_of(state.form.screen_text, 25), filled(' '));
    EXPECT_EQ(row_of(state.form.screen_attributes, 25), filled(0x07));
    EXPECT_EQ(state.form.screen_pictures, old.screen_pictures);
    EXPECT_EQ(state.line_snapshot, row_of(old.screen_text, 4));
    EXPECT_EQ(harness::row_attributes(2, 0, 1), "04");  // the screen shows old row 4 on row 3
}

TEST_F(LineOperationsTest, DeleteLineOnRow25LeavesItBlank) {
    label_form(state.form);
    const FormImage old = state.form;
    at(25, 1, 4);

    painter::delete_line(state);

    EXPECT_EQ(state.restore_line_stack.top().characters, row_of(old.screen_text, 25));
    EXPECT_EQ(row_of(state.form.screen_text, 25), filled(' '));
    EXPECT_EQ(row_of(state.form.screen_attributes, 25), filled(0x07));
    EXPECT_EQ(row_of(state.form.screen_text, 24), row_of(old.screen_text, 24));
}

// In data mode F4 moves the pictures and the attributes up, not the text; the
// names of the deleted row go, those below move up.
TEST_F(LineOperationsTest, DataModeDeleteLine) {
    data_mode();
    label_form(state.form);
    painter::field_name_count(state.form) = 4;
    set_entry(state.form, 1, 12, 1, 'A');
    set_entry(state.form, 2, 10, 3, 'B');
    set_entry(state.form, 3, 9, 5, 'C');
    set_entry(state.form, 4, 10, 70, 'D');
    const FormImage old = state.form;

    painter::delete_line(state);

    EXPECT_EQ(entry_places(state.form), (std::vector<RowColumn>{{11, 1}, {9, 5}}));
    EXPECT_EQ(state.form.screen_text, old.screen_text);
    EXPECT_EQ(state.restore_line_stack.top().characters, row_of(old.screen_pictures, 10));
    for (int r = 10; r <= 24; ++r) {
        EXPECT_EQ(row_of(state.form.screen_pictures, r), row_of(old.screen_pictures, r + 1)) << r;
        EXPECT_EQ(row_of(state.form.screen_attributes, r), row_of(old.screen_attributes, r + 1)) << r;
    }
    EXPECT_EQ(row_of(state.form.screen_pictures, 25), filled(' '));
    EXPECT_EQ(row_of(state.form.screen_attributes, 25), filled(0x07));
    EXPECT_EQ(state.line_snapshot, row_of(old.screen_pictures, 11));
}

// A refused key thuds (100 Hz) and changes nothing.
struct Refusal {
    const char* name;
    void (*procedure)(PainterState&);
};
std::ostream& operator<<(std::ostream& out, const Refusal& r) { return out << r.name; }

class EmptyStackRefusal : public LineOperationsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(EmptyStackRefusal, ThudsAndChangesNothing) {
    label_form(state.form);
    state.line_snapshot = filled('S');
    const FormImage old = state.form;
    const std::string screen = session.screen();

    GetParam().procedure(state);

    EXPECT_EQ(thuds(), 1);
    EXPECT_EQ(state.form.screen_text, old.screen_text);
    EXPECT_EQ(state.form.screen_attributes, old.screen_attributes);
    EXPECT_EQ(state.form.screen_pictures, old.screen_pictures);
    EXPECT_EQ(state.form.screen_field_names, old.screen_field_names);
    EXPECT_EQ(state.line_snapshot, filled('S'));
    EXPECT_EQ(state.row_digits, 10);
    EXPECT_EQ(state.column_digits, 7);
    EXPECT_EQ(state.last_character, ' ');
    EXPECT_EQ(session.screen(), screen);
}

INSTANTIATE_TEST_SUITE_P(Keys, EmptyStackRefusal,
                         ::testing::Values(Refusal{"RestoreLine", painter::restore_line},
                                           Refusal{"RetypeCharacter", painter::retype_character},
                                           Refusal{"RestoreCharacter", painter::restore_character}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// 26 presses of F4 keep the last 25 rows; F6 brings them back newest first;
// the first one deleted is lost and the 26th F6 is refused.
TEST_F(LineOperationsTest, RestoreLineStackKeepsTheLast25) {
    at(1, 1);
    auto label = [](int k) {
        Row cells = filled(' ');
        const std::string text = "LINE " + std::to_string(k);
        std::copy(text.begin(), text.end(), cells.begin());
        return cells;
    };
    for (int k = 1; k <= 26; ++k) {
        std::copy_n(label(k).begin(), 80, state.form.screen_text.begin());
        painter::delete_line(state);
    }
    ASSERT_EQ(state.restore_line_stack.count, 25);

    for (int k = 26; k >= 2; --k) {
        painter::restore_line(state);
        EXPECT_EQ(row_of(state.form.screen_text, 1), label(k)) << k;
    }
    EXPECT_EQ(state.restore_line_stack.count, 0);
    const FormImage before = state.form;
    painter::restore_line(state);
    EXPECT_EQ(thuds(), 1);
    EXPECT_EQ(state.form.screen_text, before.screen_text);
    // The 25 restored rows stand newest first from the top: LINE 2 was restored last.
    EXPECT_EQ(row_of(state.form.screen_text, 1), label(2));
    EXPECT_EQ(row_of(state.form.screen_text, 25), label(26));
}

TEST_F(LineOperationsTest, RetypeTypesTheBackspacedCharacterInTheActiveAttribute) {
    state.form.screen_text[cell_offset(10, 6)] = 'Q';
    painter::backspace_key(state);  // pushes the Q, the cursor on column 6
    state.active_attribute = 0x5A;
    painter::cursor_right(state);
    painter::cursor_right(state);  // column 8

    painter::retype_character(state);

    EXPECT_EQ(state.form.screen_text[cell_offset(10, 8)], 'Q');
    EXPECT_EQ(state.form.screen_attributes[cell_offset(10, 8)], 0x5A);
    EXPECT_EQ(state.column_digits, 9);
    EXPECT_EQ(state.retype_stack.count, 0);
}

// F8 after Del puts the deleted cell back at the cursor in its own attribute
// and advances; the active attribute stays, the last attribute is the restored one.
TEST_F(LineOperationsTest, RestoreCharacterPutsBackTheDeletedCell) {
    state.form.screen_text[cell_offset(10, 7)] = 'D';
    state.form.screen_attributes[cell_offset(10, 7)] = 0x3C;
    painter::delete_character(state);
    state.active_attribute = 0x70;

    painter::restore_character(state);

    EXPECT_EQ(state.form.screen_text[cell_offset(10, 7)], 'D');
    EXPECT_EQ(state.form.screen_attributes[cell_offset(10, 7)], 0x3C);
    EXPECT_EQ(state.column_digits, 8);
    EXPECT_EQ(state.active_attribute, 0x70);
    EXPECT_EQ(state.last_attribute, 0x3C);
    EXPECT_EQ(state.restore_character_stack.count, 0);
    EXPECT_EQ(harness::row_attributes(9, 6, 1), "3C");
}

TEST_F(LineOperationsTest, RepeatCharacterTypesTheLastCharacterInItsAttribute) {
    state.form.screen_text[cell_offset(10, 7)] = 'O';
    painter::repeat_character(state);  // nothing typed yet: a space in 07h
    EXPECT_EQ(state.form.screen_text[cell_offset(10, 7)], ' ');
    EXPECT_EQ(state.form.screen_attributes[cell_offset(10, 7)], 0x07);

    state.active_attribute = 0x1E;
    state.painter_key.character = 'Z';
    painter::type_character(state);  // column 8
    state.active_attribute = 0x70;

    painter::repeat_character(state);  // column 9

    EXPECT_EQ(state.form.screen_text[cell_offset(10, 9)], 'Z');
    EXPECT_EQ(state.form.screen_attributes[cell_offset(10, 9)], 0x1E);
    EXPECT_EQ(state.active_attribute, 0x70);
    EXPECT_EQ(state.column_digits, 10);
}

// In data mode F7, F8 and F9 store their character in the pictures unchecked.
TEST_F(LineOperationsTest, DataModeCharacterKeysStoreIntoThePictures) {
    data_mode();
    state.retype_stack.push('q');
    state.restore_character_stack.push({'#', 0x4E});
    state.last_character = '~';
    state.last_attribute = 0x21;

    painter::retype_character(state);
    painter::restore_character(state);
    painter::repeat_character(state);

    EXPECT_EQ(state.form.screen_pictures[cell_offset(10, 7)], 'q');
    EXPECT_EQ(state.form.screen_pictures[cell_offset(10, 8)], '#');
    EXPECT_EQ(state.form.screen_pictures[cell_offset(10, 9)], '#');  // F9 repeats what F8 typed
    EXPECT_EQ(state.form.screen_text, PainterState().form.screen_text);
    EXPECT_EQ(state.form.screen_attributes, PainterState().form.screen_attributes);
}

// A form with random text and attributes (any byte), random pictures and
// random field names.
void random_form(FormImage& form, std::mt19937& random) {
    static constexpr std::string_view pictures = "98XYBO.+-CRD$Z*, ";
    for (int i = 0; i < painter::layer_bytes; ++i) {
        form.screen_text[i] = static_cast<Byte>(random());
        form.screen_attributes[i] = static_cast<Byte>(random());
        form.screen_pictures[i] = random() % 3 == 0 ? pictures[random() % pictures.size()] : ' ';
    }
    const int count = static_cast<int>(random() % (painter::max_field_names + 1));
    painter::field_name_count(form) = static_cast<Byte>(count);
    for (int i = 1; i <= count; ++i) {
        const painter::FieldNameEntry entry = painter::field_name_entry(form, i);
        entry.row() = static_cast<Byte>(1 + random() % 25);
        entry.column() = static_cast<Byte>(1 + random() % 80);
        for (Byte& b : entry.name()) b = static_cast<Byte>('A' + random() % 26);
    }
}

// In text mode Delete-Line then Restore-Line gives back all four layers, on
// every row and however full the stack was.
TEST_F(LineOperationsTest, DeleteThenRestoreLineIsARoundTripInTextMode) {
    std::mt19937 random(20240401);
    bool full_stack_seen = false;
    for (int trial = 0; trial < 20; ++trial) {
        random_form(state.form, random);
        const FormImage original = state.form;
        for (int row = 1; row <= 25; ++row) {
            SCOPED_TRACE("trial " + std::to_string(trial) + ", row " + std::to_string(row));
            // Any view that shows the row.
            const int lowest = std::max(0, row - 21);
            const int highest = std::min(4, row - 1);
            const int view_top = lowest + static_cast<int>(random() % (highest - lowest + 1));
            at(row, 1 + static_cast<int>(random() % 80), view_top);
            const int stacked = state.restore_line_stack.count;

            painter::delete_line(state);
            painter::restore_line(state);

            // A full stack dropped its oldest row for the one deleted.
            EXPECT_EQ(state.restore_line_stack.count, std::min(stacked, 24));
            full_stack_seen |= stacked == 25;
            ASSERT_EQ(state.form.screen_text, original.screen_text);
            ASSERT_EQ(state.form.screen_attributes, original.screen_attributes);
            ASSERT_EQ(state.form.screen_pictures, original.screen_pictures);
            ASSERT_EQ(state.form.screen_field_names, original.screen_field_names);
            // Leave a row on the stack now and then so that the stack fills up.
            if (random() % 2 == 0) state.restore_line_stack.push({});
        }
    }
    EXPECT_TRUE(full_stack_seen);
}

// In data mode F6 moves back what F4 moved: the pictures, the attributes and
// the field names of the rows below come back as they were.
TEST_F(LineOperationsTest, DeleteThenRestoreLineInDataModeGivesBackTheForm) {
    data_mode();
    std::mt19937 random(7);
    random_form(state.form, random);
    const FormImage original = state.form;

    painter::delete_line(state);
    painter::restore_line(state);

    EXPECT_EQ(state.form.screen_pictures, original.screen_pictures);
    EXPECT_EQ(state.form.screen_text, original.screen_text);
    EXPECT_EQ(state.form.screen_attributes, original.screen_attributes);
    EXPECT_EQ(state.form.screen_field_names, original.screen_field_names);
}

}  // namespace
