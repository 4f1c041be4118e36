#include "line_drawing.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "help_viewer.hpp"
#include "keys.hpp"
#include "lib/keyboard.hpp"
#include "lib/screen.hpp"
#include "lib/video.hpp"
#include "window_image.hpp"

namespace painter {

namespace {

constexpr Byte key_attribute = 0x0E;    // the title, key names, the crosses, the arrows, "Esc", the pen text
constexpr Byte label_attribute = 0x06;  // "=" and the label, with the two blanks behind
constexpr Byte plain_attribute = 0x07;

constexpr Byte menu_row = 22;
constexpr Byte pen_text_column = 14;
constexpr Byte line_drawing_help_topic = 4;

// A line set's seven pieces, in this order.
enum Piece : int { top_left, horizontal, top_right, vertical, bottom_right, bottom_left, cross };
using LineSet = std::array<Byte, 7>;

constexpr LineSet double_line_set = {0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xC8, 0xCE};
constexpr LineSet single_line_set = {0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC0, 0xC5};

// The piece written into the cell being left, by the direction the pen came
// from (" " when it is not known) and the direction it goes now.  A corner
// falls on the cell where the pen turns.
enum NewDirection : int { going_up, going_down, going_left, going_right };
struct CornerRow {
    Byte last_direction;
    std::array<Piece, 4> piece;  // going up, down, left, right
};
constexpr std::array<CornerRow, 5> corner_table = {{
    {' ', {vertical, vertical, horizontal, horizontal}},
    {'U', {vertical, vertical, top_right, top_left}},
    {'D', {vertical, vertical, bottom_right, bottom_left}},
    {'L', {bottom_left, top_left, horizontal, horizontal}},
    {'R', {bottom_right, top_right, horizontal, horizontal}},
}};

Piece piece_for(Byte last_direction, NewDirection new_direction) {
    const auto row = std::find_if(corner_table.begin(), corner_table.end(),
                                  [&](const CornerRow& r) { return r.last_direction == last_direction; });
    assert(row != corner_table.end());  // the last direction is always one of the table's
    return row->piece[new_direction];
}

// The working data of one use of line drawing.
struct LineDrawing {
    LineSet current_line_set{};
    std::array<Byte, 4> pen_state{};  // "Down" or "Up  "
    Byte last_direction = ' ';        // " ", "U", "D", "L" or "R"
    Byte line_character = ' ';
    std::array<Byte, 6> pen_text{};   // the set's cross, a blank, PEN-STATE

    bool pen_down() const { return std::string_view(reinterpret_cast<const char*>(pen_state.data()), 4) == "Down"; }
};


const WindowImage& line_drawing_menu() {
    static const WindowImage image = [] {
        WindowImage w(menu_row, 0, 80, 3, plain_attribute);
        w.text(0, 0, "Line Drawing:", key_attribute);
        w.text(0, pen_text_column, "\xCE Down", key_attribute);
        w.segments(1,
                       {{"F1", key_attribute},
                        {"=Help  ", label_attribute},
                        {"F2", key_attribute},
                        {"=Pen Down/Up  ", label_attribute},
                        {"F3", key_attribute},
                        {"=", label_attribute},
                        {"\xCE", key_attribute},
                        {"/", label_attribute},
                        {"\xC5", key_attribute},
                        {"  ", label_attribute},
                        {"\x18\x19\x1A\x1B", key_attribute},
                        {"  ", label_attribute},
                        {"Esc", key_attribute}});
        return w;
    }();
    return image;
}

// The bottom screen row of the form's view: the cursor wraps between it and row 0.
Byte bottom_view_row(const PainterState& state) { return state.menus_visible_flag == 1 ? 20 : 24; }

// The moves keep to the screen area of the form: the view does not scroll.
void move_up(PainterState& state) {
    const Byte bottom = bottom_view_row(state);
    if (state.cursor_row == 0) {
        state.cursor_row = bottom;
        state.row_digits += bottom;
    } else {
        --state.cursor_row;
        --state.row_digits;
    }
}

void move_down(PainterState& state) {
    const Byte bottom = bottom_view_row(state);
    if (state.cursor_row == bottom) {
        state.cursor_row = 0;
        state.row_digits -= bottom;
    } else {
        ++state.cursor_row;
        ++state.row_digits;
    }
}

void move_left(PainterState& state) {
    if (state.cursor_column == 0) {
        state.cursor_column = form_columns - 1;
        state.column_digits = form_columns;
    } else {
        --state.cursor_column;
        --state.column_digits;
    }
}

void move_right(PainterState& state) {
    if (state.cursor_column == form_columns - 1) {
        state.cursor_column = 0;
        state.column_digits = 1;
    } else {
        ++state.cursor_column;
        ++state.column_digits;
    }
}

// One move: the piece for the cell being left (with the pen down), then the
// cursor one cell on.  With the pen up only the direction is remembered.
void draw_move(PainterState& state, LineDrawing& drawing, Byte direction, NewDirection new_direction,
               void (*move_cursor)(PainterState&)) {
    drawing.line_character = drawing.current_line_set[piece_for(drawing.last_direction, new_direction)];
    drawing.last_direction = direction;
    if (drawing.pen_down()) {
        svc::SCR_DISPLAY_CHAR_A_NC(drawing.line_character, state.active_attribute, 0, 1);
        const int cell = state.cursor_cell();
        state.form.screen_text[cell] = drawing.line_character;
        state.form.screen_attributes[cell] = state.active_attribute;
    }
    move_cursor(state);
    svc::VID_SET_CURSOR_POS(0, state.cursor_row, state.cursor_column);
}

void draw_up(PainterState& state, LineDrawing& drawing) { draw_move(state, drawing, 'U', going_up, move_up); }
void draw_down(PainterState& state, LineDrawing& drawing) { draw_move(state, drawing, 'D', going_down, move_down); }
void draw_left(PainterState& state, LineDrawing& drawing) { draw_move(state, drawing, 'L', going_left, move_left); }
void draw_right(PainterState& state, LineDrawing& drawing) { draw_move(state, drawing, 'R', going_right, move_right); }

// A new line: no direction known, the set of the line style, and the pen
// text showing them.
void begin_line(const PainterState& state, LineDrawing& drawing) {
    drawing.last_direction = ' ';
    drawing.current_line_set = state.line_style == '1' ? double_line_set : single_line_set;
    drawing.pen_text[0] = drawing.current_line_set[cross];
    drawing.pen_text[1] = ' ';
    std::copy(drawing.pen_state.begin(), drawing.pen_state.end(), drawing.pen_text.begin() + 2);
    if (state.menus_visible_flag == 1) {
        std::array<Byte, 6> attributes{};
        attributes.fill(key_attribute);
        svc::SCR_DISPLAY_COLOR_STRING(menu_row, pen_text_column, static_cast<Byte>(drawing.pen_text.size()),
                                      drawing.pen_text, attributes);
    }
}

}  // namespace

void draw_lines(PainterState& state) {
    LineDrawing drawing;
    set_text(drawing.pen_state, "Down");
    if (state.menus_visible_flag == 1) line_drawing_menu().draw();
    bool new_line = true;
    for (;;) {
        if (new_line) begin_line(state, drawing);
        new_line = false;

        svc::VID_CURSOR_ON_BLOCK();
        svc::KEY_READ_CHAR_W_NE_N132(state.painter_key);
        svc::VID_CURSOR_OFF();

        if (state.painter_key.character == keys::esc) return;
        switch (state.painter_key.scan_code) {
        case keys::scan::f1:
            show_help(state, line_drawing_help_topic);
            break;
        case keys::scan::f2:  // pen down or up
            set_text(drawing.pen_state, drawing.pen_down() ? "Up" : "Down");
            new_line = true;
            break;
        case keys::scan::f3:  // the other line set
            state.line_style = state.line_style == '1' ? '2' : '1';
            new_line = true;
            break;
        case keys::scan::up: draw_up(state, drawing); break;
        case keys::scan::down: draw_down(state, drawing); break;
        case keys::scan::left: draw_left(state, drawing); break;
        case keys::scan::right: draw_right(state, drawing); break;
        default: break;
        }
    }
}

}  // namespace painter
