// MARK-MENU-OPTIONS: the form shown as painted, and for each option its
// first and last character marked with a cursor and Enter, then its two hot
// keys.  An option lies on the row of its first mark and runs from the
// leftmost of its two marks, whichever was made first; it holds at most 40
// characters.  Every key at a hot key prompt is taken, Esc too, and the
// cursor ends only on Enter.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "generators/core/generated_line.hpp"
#include "key_names.hpp"
#include "lib/keyboard.hpp"
#include "lib/screen.hpp"
#include "lib/video.hpp"
#include "menu_object.hpp"

namespace menu {

namespace {

constexpr Byte page = 0;
constexpr Byte prompt_row = 24;
constexpr Byte prompt_attribute = 0x4F;
constexpr int last_row = gen::form_rows - 1;
constexpr int last_column = gen::form_columns - 1;
constexpr int tab_step = 4;

struct MarkCursor {
    int row = 0;
    int column = 0;
};

// A prompt: the whole of row 24, the text and blanks.
void show_prompt(std::string_view text) {
    std::array<Byte, gen::form_columns> characters{};
    characters.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), characters.size()), characters.begin());
    std::array<Byte, gen::form_columns> attributes{};
    attributes.fill(prompt_attribute);
    svc::SCR_DISPLAY_COLOR_STRING(prompt_row, 0, gen::form_columns, characters, attributes);
}

KeyCodePair read_key() {
    KeyCodePair key{};
    svc::KEY_READ_CHAR_W_NE_N132(key);
    return key;
}

// MOVE-MARK-CURSOR: moves the cursor until Enter, wrapping round the screen.
void move_mark_cursor(MarkCursor& cursor) {
    for (;;) {
        svc::VID_SET_CURSOR_POS(page, static_cast<Byte>(cursor.row), static_cast<Byte>(cursor.column));
        svc::VID_CURSOR_ON();
        const KeyCodePair key = read_key();
        svc::VID_CURSOR_OFF();
        if (key == key::enter) return;
        if (key == key::arrow_up) cursor.row = cursor.row == 0 ? last_row : cursor.row - 1;
        if (key == key::arrow_down) cursor.row = cursor.row == last_row ? 0 : cursor.row + 1;
        if (key == key::arrow_left) cursor.column = cursor.column == 0 ? last_column : cursor.column - 1;
        if (key == key::arrow_right) cursor.column = cursor.column == last_column ? 0 : cursor.column + 1;
        if (key == key::tab && cursor.column < gen::form_columns - tab_step) cursor.column += tab_step;
        if (key == key::shift_tab && cursor.column >= tab_step) cursor.column -= tab_step;
    }
}

KeyCodePair read_hot_key(std::string_view prompt) {
    show_prompt(prompt);
    return upper_cased(read_key());
}

}  // namespace

void mark_menu_options(MenuObject& menu) {
    for (int row = 0; row < gen::form_rows; ++row)
        svc::SCR_DISPLAY_COLOR_STRING(static_cast<Byte>(row), 0, gen::form_columns, menu.text_row(row),
                                      menu.attribute_row(row));

    MarkCursor cursor;
    for (int i = 0; i < menu.option_count; ++i) {
        MenuOptionEntry& entry = menu.options[static_cast<std::size_t>(i)];
        show_prompt("Mark the start of option " + gen::digits(i + 1, 2));
        move_mark_cursor(cursor);
        const MarkCursor start = cursor;
        show_prompt("Mark the ending point of your option.");
        move_mark_cursor(cursor);
        entry.line = start.row;
        entry.column = std::min(start.column, cursor.column);
        entry.length = std::min(std::abs(cursor.column - start.column) + 1, longest_option);
        entry.hot_key_1 = read_hot_key("Press Hot Key1 for this option.");
        entry.hot_key_2 = read_hot_key("Press Hot Key2 for this option.");
        entry.marked = true;
    }
}

}  // namespace menu
