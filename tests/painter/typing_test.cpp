// Typing in overtype and insert mode, Backspace and Delete, in text mode and
// in data mode (where the field-name entries of the row follow the pictures),
// and the removal of the entries an edit pushed off the form.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/painter/cursor_placement.hpp"
#include "painter/cursor_movement.hpp"
#include "painter/field_names.hpp"
#include "painter/typing.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"

namespace {

using painter::Byte;
using painter::cell_offset;
using painter::PainterState;
using painter::Row;

// Copies one form row out of a layer. The row is 1-based while the result is 0-based, so column 10
// is found at index 9 in all the checks below.
Row row_of(const painter::Layer& layer, int row) {
    Row cells;
    std::copy_n(layer.begin() + cell_offset(row, 1), 80, cells.begin());
    return cells;
}

// Writes straight into the layer: nothing is redrawn and neither the cursor nor the line snapshot
// changes.
void set_row(painter::Layer& layer, int row, const Row& cells) {
    std::copy(cells.begin(), cells.end(), layer.begin() + cell_offset(row, 1));
}

// Every column different: characters '0' + column % 64, attributes 10h + column.
Row distinct_characters() {
    Row cells;
    // Neighbouring cells differ, so a shift by one column shows in the comparison. Index 9 holds
    // '9' and index 10 holds ':'; index 64 starts again at '0'.
    for (int i = 0; i < 80; ++i) cells[i] = static_cast<Byte>('0' + i % 64);
    return cells;
}
Row distinct_attributes() {
    Row cells;
    // The values run from 10h to 5Fh and so stay clear of 07h, the attribute that Delete gives the
    // cell it blanks.
    for (int i = 0; i < 80; ++i) cells[i] = static_cast<Byte>(0x10 + i);
    return cells;
}

// A field-name entry as a plain value, with 1-based row and column and the name without its
// padding, so that whole lists can be written out and compared.
struct Entry {
    int row;
    int column;
    std::string name;
    // Memberwise equality is what lets EXPECT_EQ compare vectors of entries, their order included.
    bool operator==(const Entry&) const = default;
};

// Found by GoogleTest through the argument's namespace; without it a mismatch would be printed as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << "{" << e.row << "," << e.column << "," << e.name << "}";
}

// Fills slots 1 to n and the count byte. Slots after n stay as they are, and a name must fit the
// width of its slot because the copy does not check it.
void set_entries(PainterState& state, const std::vector<Entry>& entries) {
    painter::field_name_count(state.form) = static_cast<Byte>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The entry is a view onto the form's bytes: it is const itself, yet assigning through
        // row(), column() and name() changes the form.
        const painter::FieldNameEntry entry = painter::field_name_entry(state.form, static_cast<int>(i) + 1);
        entry.row() = static_cast<Byte>(entries[i].row);
        entry.column() = static_cast<Byte>(entries[i].column);
        // Blanks the whole name first, so a short name leaves no tail of an earlier one behind it.
        std::fill(entry.name().begin(), entry.name().end(), Byte{' '});
        std::copy(entries[i].name.begin(), entries[i].name.end(), entry.name().begin());
    }
}

// Reads the entries back in slot order. It goes by field_names_in_use and not by the raw count
// byte, which may be larger than the table.
std::vector<Entry> entries_of(PainterState& state) {
    std::vector<Entry> entries;
    for (int i = 1; i <= painter::field_names_in_use(state.form); ++i) {
        const painter::FieldNameEntry entry = painter::field_name_entry(state.form, i);
        std::string name(entry.name().begin(), entry.name().end());
        // For an all-blank name find_last_not_of gives npos, and npos + 1 is 0, so the whole
        // string is erased.
        name.erase(name.find_last_not_of(' ') + 1);
        entries.push_back({entry.row(), entry.column(), name});
    }
    return entries;
}

// The slots after the last entry in use are blank.
bool free_slots_blank(PainterState& state) {
    // With all the slots in use the loop does not run and the answer is true.
    for (int i = painter::field_names_in_use(state.form) + 1; i <= painter::max_field_names; ++i) {
        const painter::FieldNameEntry entry = painter::field_name_entry(state.form, i);
        // Row and column must hold the blank character 20h, not zero, just like the name.
        if (entry.row() != ' ' || entry.column() != ' ') return false;
        for (Byte b : entry.name())
            if (b != ' ') return false;
    }
    return true;
}

// Runs the painter's functions directly on a state, without the key loop. Each test gets a new
// session and state.
class TypingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Insert is off unless a test turns it on. The starting cell, row 3 and column 10, is
        // index 9 of a Row and screen row 2, column 9, counted from 0.
        state.keyboard_status_flags.fill('N');
        at(3, 10);
    }

    // Form row and column, with the view at its top and the menus shown.
    void at(int row, int column, int view_top = 0) { painter_tests::place_cursor(state, row, column, view_top); }
    // The painter tells its mode by this word, so setting it is enough to switch to data mode.
    void data_mode() { painter::set_text(state.edit_mode_word, "Data"); }
    // Element 7 of the keyboard flags is the Insert state.
    void insert(bool on) { state.keyboard_status_flags[7] = on ? 'Y' : 'N'; }
    void type(Byte character) {
        // type_character takes its character from the state, so it has to be stored before the
        // call.
        state.painter_key.character = character;
        painter::type_character(state);
    }
    // These three return references, so a test can prepare a cell and check it through the same
    // call.
    Byte& text(int row, int column) { return state.form.screen_text[cell_offset(row, column)]; }
    Byte& attribute(int row, int column) { return state.form.screen_attributes[cell_offset(row, column)]; }
    Byte& picture(int row, int column) { return state.form.screen_pictures[cell_offset(row, column)]; }

    // Declared before the state so that it is constructed first and destroyed last.
    harness::HeadlessSession session;
    PainterState state;
};

TEST_F(TypingTest, OvertypeStoresCharacterInActiveAttributeAndAdvances) {
    set_row(state.form.screen_text, 3, distinct_characters());
    set_row(state.form.screen_attributes, 3, distinct_attributes());
    state.active_attribute = 0x1E;
    Row text_row = distinct_characters();
    Row attribute_row = distinct_attributes();
    // Only column 10 may differ; comparing the full rows shows that overtype leaves the other 79
    // cells alone.
    text_row[9] = 'A';
    attribute_row[9] = 0x1E;

    type('A');

    EXPECT_EQ(row_of(state.form.screen_text, 3), text_row);
    EXPECT_EQ(row_of(state.form.screen_attributes, 3), attribute_row);
    // column_digits counts from 1 and cursor_column from 0, so 11 and 10 are the same place.
    EXPECT_EQ(state.column_digits, 11);
    EXPECT_EQ(state.cursor_column, 10);
    EXPECT_EQ(state.last_character, 'A');
    EXPECT_EQ(state.last_attribute, 0x1E);
    EXPECT_EQ(harness::row_text(2, 9, 1), "A");  // the form is redrawn at once
    EXPECT_EQ(harness::row_attributes(2, 9, 1), "1E");
}

TEST_F(TypingTest, InsertShiftsTheRestOfTheRowWithItsAttributes) {
    set_row(state.form.screen_text, 3, distinct_characters());
    set_row(state.form.screen_attributes, 3, distinct_attributes());
    state.active_attribute = 0x4F;
    insert(true);

    type('x');

    const Row old_text = distinct_characters();
    const Row old_attributes = distinct_attributes();
    Row text_row = old_text;
    Row attribute_row = old_attributes;
    // Reads from the untouched copies, so no cell is overwritten before it is used. The '9' of
    // column 10 ends up in column 11.
    for (int c = 80; c >= 11; --c) {  // columns 10-79 go to 11-80; column 80 is lost
        text_row[c - 1] = old_text[c - 2];
        attribute_row[c - 1] = old_attributes[c - 2];
    }
    text_row[9] = 'x';
    attribute_row[9] = 0x4F;
    EXPECT_EQ(row_of(state.form.screen_text, 3), text_row);
    EXPECT_EQ(row_of(state.form.screen_attributes, 3), attribute_row);
    EXPECT_EQ(state.column_digits, 11);
}

TEST_F(TypingTest, DataModeStoresPicturesOnly) {
    data_mode();
    set_row(state.form.screen_text, 3, distinct_characters());
    set_row(state.form.screen_attributes, 3, distinct_attributes());
    state.active_attribute = 0x2A;

    type('X');

    EXPECT_EQ(picture(3, 10), 'X');
    EXPECT_EQ(row_of(state.form.screen_text, 3), distinct_characters());
    EXPECT_EQ(row_of(state.form.screen_attributes, 3), distinct_attributes());
    // The active attribute is still remembered as the last one used, although no cell received it.
    EXPECT_EQ(state.last_attribute, 0x2A);
    EXPECT_EQ(harness::row_text(2, 9, 1), "X");  // the picture shows over the text
}

// The entries of the cursor row at or right of the cursor move with the
// pictures; one pushed to column 81 goes, the others keep their order.
TEST_F(TypingTest, DataModeInsertMovesFieldNamesWithThePictures) {
    data_mode();
    insert(true);
    set_row(state.form.screen_text, 3, distinct_characters());
    set_row(state.form.screen_attributes, 3, distinct_attributes());
    picture(3, 10) = '9';
    picture(3, 11) = '9';
    picture(3, 80) = 'X';
    // The slots are not in column order, so the test can tell keeping the order from sorting. With
    // the cursor at column 10, AT goes from 10 to 11 and RIGHT from 40 to 41. LAST would go to 81
    // and is removed. LEFT is before the cursor and BELOW is on another row, so both stay.
    set_entries(state, {{3, 9, "LEFT"}, {3, 80, "LAST"}, {3, 10, "AT"}, {4, 10, "BELOW"}, {3, 40, "RIGHT"}});

    type('X');

    EXPECT_EQ(entries_of(state),
              (std::vector<Entry>{{3, 9, "LEFT"}, {3, 11, "AT"}, {4, 10, "BELOW"}, {3, 41, "RIGHT"}}));
    // Closing the gap left by LAST must also clear the slot that becomes free at the end.
    EXPECT_TRUE(free_slots_blank(state));
    EXPECT_EQ(picture(3, 10), 'X');
    EXPECT_EQ(picture(3, 11), '9');
    EXPECT_EQ(picture(3, 12), '9');
    EXPECT_EQ(row_of(state.form.screen_text, 3), distinct_characters());
    EXPECT_EQ(row_of(state.form.screen_attributes, 3), distinct_attributes());
}

// Where the view and the cursor stand before and after a character typed in column 80. view_top is
// the number of form rows above the view.
struct WrapCase {
    const char* name;
    int view_top, row;           // typing in column 80 of this row
    int view_top_after, row_after;
};

class TypingWrap : public TypingTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TypingWrap, Column80GoesToColumn1OfTheNextRow) {
    const WrapCase& c = GetParam();
    at(c.row, 80, c.view_top);
    // A mark on the row the cursor will reach, so that the snapshot check below cannot pass with
    // the copy of a blank row.
    text(c.row_after, 4) = 'N';

    type('Z');

    EXPECT_EQ(text(c.row, 80), 'Z');
    EXPECT_EQ(state.view_top, c.view_top_after);
    EXPECT_EQ(state.row_digits, c.row_after);
    EXPECT_EQ(state.column_digits, 1);
    // Screen row from form row: with view top 1, form row 22 is screen row 20, the last in view;
    // with view top 4, form row 5 is screen row 0.
    EXPECT_EQ(state.cursor_row, c.row_after - 1 - c.view_top_after);
    EXPECT_EQ(state.cursor_column, 0);
    EXPECT_EQ(state.line_snapshot, row_of(state.form.screen_text, c.row_after));  // Enter's snapshot
}

// The view shows 21 rows. From row 21 with view top 0 it scrolls by one; with view top 4 it shows
// rows 5 to 25, so leaving row 25 goes back to row 5 without scrolling.
INSTANTIATE_TEST_SUITE_P(Rows, TypingWrap,
                         ::testing::Values(WrapCase{"InsideView", 0, 5, 0, 6},
                                           WrapCase{"ViewBottomScrolls", 0, 21, 1, 22},
                                           WrapCase{"FormRow25WrapsToViewTop", 4, 25, 4, 5}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// Arriving on a blank row and typing "ab": Backspace blanks the b again,
// pushes it for Retype and leaves the cursor on its cell.
TEST_F(TypingTest, BackspacePutsBackTheSnapshotAndPushesTheReplacedCharacter) {
    at(2, 7);
    // Arriving through cursor_down matters, because that move takes the snapshot Backspace later
    // reads.
    painter::cursor_down(state);  // onto row 3, blank: the snapshot is blank
    type('a');
    type('b');
    state.active_attribute = 0x1F;

    // The 'b' went into column 8 and the cursor on to 9, so Backspace steps back to 8 and puts the
    // snapshot's blank there.
    painter::backspace_key(state);

    EXPECT_EQ(text(3, 7), 'a');
    EXPECT_EQ(text(3, 8), ' ');
    EXPECT_EQ(attribute(3, 8), 0x1F);  // the put-back character takes the active attribute
    EXPECT_EQ(state.column_digits, 8);
    EXPECT_EQ(state.cursor_column, 7);
    ASSERT_EQ(state.retype_stack.count, 1);
    EXPECT_EQ(state.retype_stack.top(), 'b');
    // The machine's own cursor counts from 0: form row 3, column 8 is screen row 2, column 7.
    EXPECT_EQ(session.cursor().row, 2);
    EXPECT_EQ(session.cursor().column, 7);
    // Columns 54 and 55 of the status line hold the two digits after "Col:".
    EXPECT_EQ(harness::row_text(21, 54, 2), "08");
}

TEST_F(TypingTest, BackspaceAtColumn1RestoresColumn1AndStays) {
    // There is no column to step back to, so the cell under the cursor is the one put back from
    // the snapshot and pushed.
    at(3, 1);
    state.line_snapshot.fill(' ');
    state.line_snapshot[0] = 'S';
    text(3, 1) = 'T';

    painter::backspace_key(state);

    EXPECT_EQ(text(3, 1), 'S');
    EXPECT_EQ(state.column_digits, 1);
    EXPECT_EQ(state.cursor_column, 0);
    EXPECT_EQ(state.retype_stack.top(), 'T');
}

TEST_F(TypingTest, BackspaceWithInsertOnInsertsTheSnapshotCharacter) {
    set_row(state.form.screen_text, 3, distinct_characters());
    state.line_snapshot.fill(' ');
    state.line_snapshot[8] = '#';
    insert(true);

    painter::backspace_key(state);  // from column 10 onto column 9

    const Row old = distinct_characters();
    Row expected = old;
    // Columns 9 to 79 move to 10 to 80 and '#' takes column 9. The old character of column 9 is
    // pushed for Retype although it still stands in column 10.
    for (int c = 80; c >= 10; --c) expected[c - 1] = old[c - 2];
    expected[8] = '#';
    EXPECT_EQ(row_of(state.form.screen_text, 3), expected);
    EXPECT_EQ(state.column_digits, 9);
    EXPECT_EQ(state.retype_stack.top(), old[8]);
}

// Home does not take a snapshot: Backspace then uses the row the cursor came from.
TEST_F(TypingTest, BackspaceAfterHomeUsesTheRowTheCursorCameFrom) {
    at(4, 1);
    text(5, 1) = 'H';
    painter::cursor_down(state);  // snapshot of row 5
    painter::home_key(state);     // row 1, column 1

    painter::backspace_key(state);

    // Row 1 was blank: the 'H' comes from column 1 of the row 5 snapshot, which Home left in
    // place.
    EXPECT_EQ(text(1, 1), 'H');
    EXPECT_EQ(state.row_digits, 1);
}

TEST_F(TypingTest, DataModeBackspaceWorksOnThePictures) {
    data_mode();
    text(3, 9) = 't';
    picture(3, 9) = 'X';
    state.line_snapshot.fill(' ');
    // In data mode the snapshot is put back into the pictures, so the '9' must replace the 'X' and
    // the text under it must stay.
    state.line_snapshot[8] = '9';

    painter::backspace_key(state);

    EXPECT_EQ(picture(3, 9), '9');
    EXPECT_EQ(text(3, 9), 't');
    EXPECT_EQ(state.retype_stack.top(), 'X');
}

TEST_F(TypingTest, DeleteClosesTheGapAndPushesTheCell) {
    set_row(state.form.screen_text, 3, distinct_characters());
    set_row(state.form.screen_attributes, 3, distinct_attributes());
    // The pictures get a pattern too, so the check that a text-mode Delete leaves them alone has
    // something to compare.
    set_row(state.form.screen_pictures, 3, distinct_characters());

    painter::delete_character(state);

    const Row old_text = distinct_characters();
    const Row old_attributes = distinct_attributes();
    Row text_row = old_text;
    Row attribute_row = old_attributes;
    // Column c takes what column c + 1 held, up to column 79. Column 80 has no neighbour to take
    // from and becomes a blank in 07h.
    for (int c = 10; c <= 79; ++c) {
        text_row[c - 1] = old_text[c];
        attribute_row[c - 1] = old_attributes[c];
    }
    text_row[79] = ' ';
    attribute_row[79] = 0x07;
    EXPECT_EQ(row_of(state.form.screen_text, 3), text_row);
    EXPECT_EQ(row_of(state.form.screen_attributes, 3), attribute_row);
    EXPECT_EQ(row_of(state.form.screen_pictures, 3), distinct_characters());
    ASSERT_EQ(state.restore_character_stack.count, 1);
    EXPECT_EQ(state.restore_character_stack.top().character, old_text[9]);
    EXPECT_EQ(state.restore_character_stack.top().attribute, old_attributes[9]);
    EXPECT_EQ(state.column_digits, 10);  // the cursor stays
    // Column 10 on the screen now shows the character that was in column 11.
    EXPECT_EQ(harness::row_text(2, 9, 1), std::string(1, static_cast<char>(old_text[10])));
}

TEST_F(TypingTest, DeleteAtColumn80BlanksThatCellOnly) {
    set_row(state.form.screen_text, 3, distinct_characters());
    set_row(state.form.screen_attributes, 3, distinct_attributes());
    at(3, 80);

    painter::delete_character(state);

    // Nothing stands to the right of column 80, so no cell moves and the rest of the row must be
    // unchanged.
    Row text_row = distinct_characters();
    Row attribute_row = distinct_attributes();
    text_row[79] = ' ';
    attribute_row[79] = 0x07;
    EXPECT_EQ(row_of(state.form.screen_text, 3), text_row);
    EXPECT_EQ(row_of(state.form.screen_attributes, 3), attribute_row);
}

// In data mode the pictures and the attributes close the gap, the text stays;
// the entry of the deleted cell goes, those right of it move left.
TEST_F(TypingTest, DataModeDeleteKeepsFieldNamesInStep) {
    data_mode();
    set_row(state.form.screen_text, 3, distinct_characters());
    set_row(state.form.screen_attributes, 3, distinct_attributes());
    set_row(state.form.screen_pictures, 3, distinct_characters());
    // With the cursor at column 10, AT is on the deleted cell and goes, NEXT moves from 11 to 10
    // and FAR from 70 to 69. LEFT is before the cursor and ABOVE is on another row.
    set_entries(state, {{3, 5, "LEFT"}, {3, 10, "AT"}, {2, 20, "ABOVE"}, {3, 11, "NEXT"}, {3, 70, "FAR"}});

    painter::delete_character(state);

    EXPECT_EQ(entries_of(state), (std::vector<Entry>{{3, 5, "LEFT"}, {2, 20, "ABOVE"}, {3, 10, "NEXT"}, {3, 69, "FAR"}}));
    EXPECT_TRUE(free_slots_blank(state));
    EXPECT_EQ(row_of(state.form.screen_text, 3), distinct_characters());
    // Index 10 is the old column 11: picture and attribute both moved one column left.
    EXPECT_EQ(picture(3, 10), distinct_characters()[10]);
    EXPECT_EQ(attribute(3, 10), distinct_attributes()[10]);
    EXPECT_EQ(picture(3, 80), ' ');
    EXPECT_EQ(attribute(3, 80), 0x07);
}

// The 81st Del keeps the last 80 cells deleted, the oldest falling out.
TEST_F(TypingTest, RestoreCharacterStackKeepsTheLast80) {
    // Each round marks the same cell with its own number before deleting it, so the stack shows
    // which deletions it kept.
    for (int i = 0; i < 81; ++i) {
        text(3, 10) = static_cast<Byte>(0x20 + i);
        attribute(3, 10) = static_cast<Byte>(i);
        painter::delete_character(state);
    }
    ASSERT_EQ(state.restore_character_stack.count, 80);
    for (int item = 1; item <= 80; ++item) {
        // Round 0 has fallen out and items[0] is the oldest one left: item 1 holds 21h with
        // attribute 1 and item 80 holds 70h with attribute 80.
        EXPECT_EQ(state.restore_character_stack.items[item - 1].character, 0x20 + item) << "item " << item;
        EXPECT_EQ(state.restore_character_stack.items[item - 1].attribute, item) << "item " << item;
    }
}

TEST_F(TypingTest, RetypeStackKeepsTheLast80) {
    // In column 1 Backspace stays on its cell, so all 81 presses push from the same place; further
    // right each press would move the cursor.
    at(3, 1);
    for (int i = 0; i < 81; ++i) {
        text(3, 1) = static_cast<Byte>(0x20 + i);
        painter::backspace_key(state);
    }
    ASSERT_EQ(state.retype_stack.count, 80);
    EXPECT_EQ(state.retype_stack.items[0], 0x21);
    EXPECT_EQ(state.retype_stack.top(), 0x20 + 80);
}

TEST(PurgeFieldNames, RemovesMarkedEntriesKeepingTheOrder) {
    PainterState state;
    // An entry counts as removed when its place is off the form: row 99, row 26 and column 81
    // here. Row 25, column 80 is the last valid cell and must stay.
    set_entries(state, {{1, 1, "A"}, {99, 5, "GONE1"}, {26, 5, "GONE2"}, {4, 4, "D"}, {5, 81, "GONE3"}, {25, 80, "F"}});

    painter::purge_field_names(state);

    EXPECT_EQ(entries_of(state), (std::vector<Entry>{{1, 1, "A"}, {4, 4, "D"}, {25, 80, "F"}}));
    EXPECT_TRUE(free_slots_blank(state));
}

// A count above 62 (from a form file) is taken as 62: nothing past entry 62 is read or moved.
TEST(PurgeFieldNames, CountAbove62IsTakenAs62) {
    PainterState state;
    std::vector<Entry> entries;
    // Rows run from 1 to 25 and columns from 2 to 63, so all 62 entries start out on the form.
    for (int i = 1; i <= 62; ++i) entries.push_back({1 + i % 25, 1 + i, "N" + std::to_string(i)});
    // Puts the third entry, N3, off the form, so that exactly one is purged and the ones after it
    // have to move up.
    entries[2].row = 98;
    set_entries(state, entries);
    // Has to follow set_entries, which writes the true count of 62.
    painter::field_name_count(state.form) = 200;

    painter::purge_field_names(state);

    entries.erase(entries.begin() + 2);
    // The new count comes from the limited one: 62 less the one removed, not 200 less one.
    EXPECT_EQ(painter::field_name_count(state.form), 61);
    EXPECT_EQ(entries_of(state), entries);
    EXPECT_TRUE(free_slots_blank(state));
}

}  // namespace
