/*
 * Changes the colours and the character the painter works with, all of it held in the shared
 * PainterState. Foreground and background are kept as separate numbers, and the functions that
 * step or toggle them finish with set_active_attribute; read_attribute goes the other way and
 * splits a cell's attribute into the two. The palette is 80 codes with 80 matching attributes and
 * a selection counted from 1. Palette moves change those first and rebuild the selection indicator
 * last, since it is derived from the selected code.
 */
#include "attributes.hpp"

#include "lib/conversions.hpp"
#include "lib/video.hpp"
#include "typing.hpp"

namespace painter {

namespace {

constexpr Byte palette_attribute = 0x06;
constexpr Byte selected_attribute = 0x0E;
constexpr int palette_cells = form_columns;  // 80

// One step within a group of eight: 0-7 wraps from 7 to 0, 8-15 from 15 to 8.
// The group's bit (intensity or blink) never changes by stepping.
Byte next_in_group(Byte value) {
    if (value < 8) {
        ++value;
        if (value > 7) value = 0;
    } else {
        ++value;
        if (value > 15) value = 8;
    }
    return value;
}

// The indicator for the selected code: the character, "/", two hex digits,
// "h", "/", three decimal digits, e.g. "A/41h/065".
void set_selection_indicator(PainterState& state) {
    const Byte code = state.palette_codes[state.selected_character - 1];
    svc::HexCharacterField hex_work{code, ' ', ' '};
    svc::OTH_HEX_CHARACTER(hex_work);
    auto& indicator = state.selection_indicator;
    indicator[0] = code;
    indicator[1] = '/';
    indicator[2] = hex_work[1];
    indicator[3] = hex_work[2];
    indicator[4] = 'h';
    indicator[5] = '/';
    indicator[6] = static_cast<Byte>('0' + code / 100);
    // Integer division drops the lower digits and the remainder drops the higher ones: code 165
    // gives 165 / 10 = 16, then 16 % 10 = 6.
    indicator[7] = static_cast<Byte>('0' + code / 10 % 10);
    indicator[8] = static_cast<Byte>('0' + code % 10);
}

// The old cell loses its highlight before the number changes; afterwards its index would be lost
// and two cells would stay highlighted. Callers check the edges first, as nothing here keeps the
// result within 1 to 80.
void move_selection(PainterState& state, int step) {
    state.palette_attributes[state.selected_character - 1] = palette_attribute;
    state.selected_character = static_cast<Byte>(state.selected_character + step);
    state.palette_attributes[state.selected_character - 1] = selected_attribute;
}

// Every code one higher or lower, modulo 256; the selection stays where it is.
void shift_palette(PainterState& state, int step) {
    // The cast to Byte does the wrapping: 255 + 1 becomes 0, and 0 - 1 becomes 255.
    for (Byte& code : state.palette_codes) code = static_cast<Byte>(code + step);
}

}  // namespace

// Cell i starts with code i, so the selected cell 33 holds code 33 and the indicator reads
// "!/21h/033".
void fill_character_palette(PainterState& state) {
    for (int i = 1; i <= palette_cells; ++i) {
        state.palette_codes[i - 1] = static_cast<Byte>(i);
        state.palette_attributes[i - 1] = palette_attribute;
    }
    state.palette_attributes[33 - 1] = selected_attribute;
    state.selected_character = 33;
    set_selection_indicator(state);
}

void next_foreground(PainterState& state) {
    state.active_foreground = next_in_group(state.active_foreground);
    state.set_active_attribute();
}

void next_background(PainterState& state) {
    state.active_background = next_in_group(state.active_background);
    state.set_active_attribute();
}

void toggle_blink_bit(PainterState& state) {
    // Flips the bit worth 8 and keeps the colour below it: 3 becomes 11, and 11 becomes 3 again.
    if (state.active_background > 7)
        state.active_background = static_cast<Byte>(state.active_background - 8);
    else
        state.active_background = static_cast<Byte>(state.active_background + 8);
    state.set_active_attribute();
}

void toggle_intensity_bit(PainterState& state) {
    if (state.active_foreground > 7)
        state.active_foreground = static_cast<Byte>(state.active_foreground - 8);
    else
        state.active_foreground = static_cast<Byte>(state.active_foreground + 8);
    state.set_active_attribute();
}

void read_attribute(PainterState& state) {
    const Byte attribute = state.form.screen_attributes[state.cursor_cell()];
    state.active_attribute = attribute;
    // The high nibble is the background, the low one the foreground: 1Eh gives 1 and 14. The blink
    // and intensity bits stay inside these numbers, which is why they run to 15.
    state.active_background = static_cast<Byte>(attribute >> 4);
    const svc::Word cell = svc::word(attribute);
    const svc::Word low_nibble = svc::word(15);
    svc::Word foreground{};
    svc::OTH_AND_NUMBERS(cell, low_nibble, foreground);
    state.active_foreground = static_cast<Byte>(svc::read_be(foreground));
}

void paint_attribute(PainterState& state) {
    // The text character already in the cell is handed to type_character as if its key had been
    // pressed.
    state.painter_key.character = state.form.screen_text[state.cursor_cell()];
    type_character(state);
}

// The character under the cursor with the active attribute (not the cell's
// own), so that F8 later types it in the colour now in force.
void read_character(PainterState& state) {
    state.restore_character_stack.push({state.form.screen_text[state.cursor_cell()], state.active_attribute});
}

void toggle_blinking(PainterState& state) {
    if (state.blink_enabled == 1) {
        svc::VID_DISABLE_BLINKING(state.monitor_class);
        state.blink_enabled = 0;
    } else {
        svc::VID_ENABLE_BLINKING(state.monitor_class);
        state.blink_enabled = 1;
    }
}

// At cell 1 the highlight stays and the codes slide instead, so the 80 cells act as a window over
// all 256 codes. From the starting palette, cell 1 then shows code 0, and after one more step 255.
void palette_left(PainterState& state) {
    if (state.selected_character > 1)
        move_selection(state, -1);
    else
        shift_palette(state, -1);
    set_selection_indicator(state);
}

void palette_right(PainterState& state) {
    if (state.selected_character < palette_cells)
        move_selection(state, +1);
    else
        shift_palette(state, +1);
    set_selection_indicator(state);
}

void select_character(PainterState& state) {
    // Only the character is replaced; the scan code in painter_key is still that of the key last
    // read.
    state.painter_key.character = state.palette_codes[state.selected_character - 1];
    type_character(state);
}

}  // namespace painter
