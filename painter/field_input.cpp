// The field input (__KEY-READ-STRING): edits one text field on screen with
// the editing keys and hands back the key that ended the editing.
//
// The field is FIELD-LENGTH characters at (FIELD-ROW, FIELD-COLUMN).  The
// keys edit a work copy of the text, which goes back into FIELD-TEXT unless
// the editing ends with Esc.  The insert mode is this program's own and
// outlives the call; it has nothing to do with the BIOS Insert state.

#include "field_input.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "keys.hpp"
#include "lib/keyboard.hpp"
#include "lib/screen.hpp"
#include "lib/sound.hpp"
#include "lib/video.hpp"

namespace painter {

using svc::Byte;
using svc::KeyCodePair;

namespace {

constexpr int longest_field = 80;
constexpr Byte page = 0;
constexpr Byte space = ' ';

// The INSERT indicator at row 24, column 74.
constexpr Byte indicator_row = 24;
constexpr Byte indicator_column = 74;
constexpr Byte indicator_on_attribute = 0x4E;
constexpr Byte indicator_off_attribute = 0x00;

// The characters from 1Ah up are typed into the field.
constexpr Byte first_typed_character = 0x1A;

Byte insert_mode = 'N';  // kept from call to call

// One call's working data.
struct Field {
    Byte row = 0;
    Byte column = 0;
    int length = 0;                              // 1 to 80
    std::array<Byte, longest_field> work_text{};  // FIELD-WORK-TEXT
    int position = 1;                            // FIELD-POSITION, from 1
    Byte edit_attribute = 0;
    std::array<Byte, longest_field> edit_attributes{};
    std::array<Byte, longest_field> after_attributes{};

    Byte& at(int p) { return work_text[static_cast<std::size_t>(p - 1)]; }
    Byte screen_column(int p) const { return static_cast<Byte>(column + p - 1); }

    // The whole field in one of the two attribute strings.
    void show_all(const std::array<Byte, longest_field>& attributes) const {
        svc::SCR_DISPLAY_COLOR_STRING(row, column, static_cast<Byte>(length), work_text, attributes);
    }
    // Position p as it now stands, in the edit attribute.
    void show(int p) {
        svc::VID_SET_CURSOR_POS(page, row, screen_column(p));
        svc::SCR_DISPLAY_CHAR_A_NC(at(p), edit_attribute, page, 1);
    }
};

void show_insert_indicator() {
    const std::string_view word = insert_mode == 'Y' ? "INSERT" : "      ";
    const Byte attribute = insert_mode == 'Y' ? indicator_on_attribute : indicator_off_attribute;
    const std::array<Byte, 6> attributes{attribute, attribute, attribute, attribute, attribute, attribute};
    svc::SCR_DISPLAY_COLOR_STRING(indicator_row, indicator_column, 6,
                                  std::span(reinterpret_cast<const Byte*>(word.data()), word.size()), attributes);
}

// Positions from the cursor to the end move one to the left; the last becomes a space.
void delete_shift_step(Field& f) {
    for (int p = f.position; p < f.length; ++p) {
        f.at(p) = f.at(p + 1);
        f.show(p);
    }
    f.at(f.length) = space;
    f.show(f.length);
}

// Positions from the cursor to the end become spaces.
void clear_field_step(Field& f) {
    for (int p = f.position; p <= f.length; ++p) {
        f.at(p) = space;
        f.show(p);
    }
}

// Positions from the cursor on move one to the right, from the right end leftwards.
void insert_shift_step(Field& f) {
    for (int p = f.length; p > f.position; --p) {
        f.at(p) = f.at(p - 1);
        f.show(p);
    }
}

// End: to the position after the last non-blank character, unless the
// cursor is on or past it or the field is full to its end.
void end_key(Field& f) {
    int j = f.length;
    while (f.at(j) == space && j != f.position) --j;
    if (j != f.position && j != f.length) f.position = j + 1;
}

// Stores a typed character; true when it ends the editing.
bool type_character(Field& f, Byte ch) {
    if (insert_mode == 'Y') {
        if (f.at(f.length) != space) {
            svc::SND_THUD();
            return false;
        }
        insert_shift_step(f);
    }
    f.at(f.position) = ch;
    f.show(f.position);
    ++f.position;
    return ch < 0x20 || f.position > f.length;
}

// The editing loop; returns the key that ended it, as the caller gets it.
KeyCodePair edit_field_loop(Field& f) {
    for (;;) {
        svc::VID_SET_CURSOR_POS(page, f.row, f.screen_column(f.position));
        if (insert_mode == 'Y')
            svc::VID_CURSOR_ON_BLOCK();
        else
            svc::VID_CURSOR_ON();
        KeyCodePair key{};
        svc::KEY_READ_CHAR_W_NE_N132(key);
        svc::VID_CURSOR_OFF();

        if (key.character == keys::esc) return key;
        if (key.scan_code == keys::scan::keypad_plus) return {0x00, key.scan_code};
        if (key.character == keys::ctrl_enter && key.scan_code == keys::scan::enter) return {0x00, key.scan_code};
        if (key.scan_code == keys::scan::ins) {
            insert_mode = insert_mode == 'Y' ? 'N' : 'Y';
            show_insert_indicator();
        } else if (key.scan_code == keys::scan::right) {
            if (f.position == f.length) return key;
            ++f.position;
        } else if (key.scan_code == keys::scan::del) {
            delete_shift_step(f);
        } else if (key.scan_code == keys::scan::left) {
            if (f.position > 1) --f.position;
        } else if (key.character == keys::backspace) {
            if (f.position > 1) {
                f.at(f.position) = space;
                f.show(f.position);
                --f.position;
            }
        } else if (key.scan_code == keys::scan::end) {
            end_key(f);
        } else if (key.scan_code == keys::scan::ctrl_end) {
            clear_field_step(f);
        } else if (key.character >= first_typed_character) {
            if (type_character(f, key.character)) return key;
        } else {
            return key;
        }
    }
}

}  // namespace

svc::ReturnCode KEY_READ_STRING(Byte field_row, Byte field_column, Byte field_length, Byte& cursor_offset,
                                Byte edit_attribute, Byte show_before_flag, Byte show_after_flag,
                                Byte after_attribute, KeyCodePair& terminating_key, std::span<Byte> field_text) {
    // The field is never longer than the work text nor than the caller's text.
    const int length = std::min({static_cast<int>(field_length), longest_field, static_cast<int>(field_text.size())});
    if (length == 0) {
        // No position to edit: the key read is handed back and nothing changes.
        svc::KEY_READ_CHAR_W_NE_N132(terminating_key);
        cursor_offset = 0;
        return 0;
    }

    Field f;
    f.row = field_row;
    f.column = field_column;
    f.length = length;
    f.edit_attribute = edit_attribute;
    if (show_before_flag == 'Y' || show_after_flag == 'Y') {
        std::fill_n(f.edit_attributes.begin(), length, edit_attribute);
        std::fill_n(f.after_attributes.begin(), length, after_attribute);
    }
    std::copy_n(field_text.begin(), length, f.work_text.begin());
    if (show_before_flag == 'Y') f.show_all(f.edit_attributes);

    // An offset at or past the end of the field starts on its last position.
    f.position = std::min<int>(cursor_offset, length - 1) + 1;

    const KeyCodePair key = edit_field_loop(f);
    const bool escaped = key.character == keys::esc;

    if (!escaped && show_after_flag == 'Y') f.show_all(f.after_attributes);
    cursor_offset = static_cast<Byte>(f.position - 1);
    if (!escaped) std::copy_n(f.work_text.begin(), length, field_text.begin());
    terminating_key = key;
    return 0;
}

void reset_field_input() { insert_mode = 'N'; }

}  // namespace painter
