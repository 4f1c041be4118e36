#pragma once
// The key rows the text mode and the data mode share.  Each mode's table
// (text_loop.cpp, data_mode.cpp) is its own rows joined with these runs, so
// that what differs between the modes is said once, in the mode.
//
// Order matters only where two rows could take one key: Tab (character 09h)
// comes before Shift-Tab (scan 0Fh, which Tab has too), and a mode's typing
// row comes after Right, so that a keypad digit with the scan code of a
// cursor key moves the cursor.

#include <algorithm>
#include <array>
#include <cstddef>

#include "attributes.hpp"
#include "cursor_movement.hpp"
#include "form_file.hpp"
#include "generate.hpp"
#include "key_dispatch.hpp"
#include "line_drawing.hpp"
#include "line_operations.hpp"
#include "typing.hpp"

namespace painter {

// The rows of the parts, one after another, as one table.
template <std::size_t... sizes>
constexpr std::array<KeyRow, (sizes + ...)> join_rows(const std::array<KeyRow, sizes>&... parts) {
    std::array<KeyRow, (sizes + ...)> table{};
    auto at = table.begin();
    ((at = std::copy(parts.begin(), parts.end(), at)), ...);
    return table;
}

// Before the mode's typing row.
inline constexpr std::array cursor_rows = {
    // Backspace changes the form like the other editing keys.
    KeyRow{Test::character, 0x08, "Backspace", run<backspace_key>, after::modified},
    KeyRow{Test::character, 0x09, "Tab", run<tab_key>, after::nothing},
    KeyRow{Test::scan, 0x0F, "Shift-Tab", run<backtab_key>, after::nothing},
    KeyRow{Test::character, 0x0D, "Enter", run<enter_key>, after::nothing},
    KeyRow{Test::scan, 0x48, "Up", run<cursor_up>, after::nothing},
    KeyRow{Test::scan, 0x50, "Down", run<cursor_down>, after::nothing},
    KeyRow{Test::scan, 0x4B, "Left", run<cursor_left>, after::nothing},
    KeyRow{Test::scan, 0x4D, "Right", run<cursor_right>, after::nothing},
};

inline constexpr std::array line_and_character_rows = {
    KeyRow{Test::scan, 0x47, "Home", run<home_key>, after::nothing},
    KeyRow{Test::scan, 0x4F, "End", run<end_key>, after::nothing},
    KeyRow{Test::scan, 0x53, "Del", run<delete_character>, after::modified},
    KeyRow{Test::scan, 0x3E, "F4", run<delete_line>, after::modified},
    KeyRow{Test::scan, 0x3D, "F3", run<insert_line>, after::modified},
    KeyRow{Test::scan, 0x3F, "F5", run<repeat_line>, after::modified},
    KeyRow{Test::scan, 0x40, "F6", run<restore_line>, after::modified},
    KeyRow{Test::scan, 0x41, "F7", run<retype_character>, after::modified},
    KeyRow{Test::scan, 0x42, "F8", run<restore_character>, after::modified},
    KeyRow{Test::scan, 0x43, "F9", run<repeat_character>, after::modified},
};

inline constexpr std::array attribute_and_palette_rows = {
    KeyRow{Test::scan, 0x69, "Alt-F2", run<toggle_blinking>, after::flags},
    KeyRow{Test::scan, 0x71, "Alt-F10", run<next_foreground>, after::flags_before},
    KeyRow{Test::scan, 0x6F, "Alt-F8", run<next_background>, after::flags_before},
    KeyRow{Test::scan, 0x6E, "Alt-F7", run<toggle_blink_bit>, after::flags_before},
    KeyRow{Test::scan, 0x70, "Alt-F9", run<toggle_intensity_bit>, after::flags_before},
    KeyRow{Test::scan, 0x66, "Ctrl-F9", run<read_character>, after::flags_before},
    KeyRow{Test::scan, 0x67, "Ctrl-F10", run<read_attribute>, after::flags_before},
    KeyRow{Test::scan, 0x60, "Ctrl-F3", run<palette_left>, after::flags_before},
    KeyRow{Test::scan, 0x61, "Ctrl-F4", run<palette_right>, after::flags_before},
    // Selecting a character types it: the form changes.
    KeyRow{Test::scan, 0x62, "Ctrl-F5", run<select_character>, after::flags_before | after::modified},
};

// Line drawing, load, save and generate; `redraw` is what the mode does
// after them besides (after::form: the form drawn again).
template <unsigned redraw>
constexpr std::array<KeyRow, 4> drawing_and_file_rows() {
    return {
        KeyRow{Test::scan, 0x63, "Ctrl-F6", run<draw_lines>, after::flags_before | after::modified | redraw},
        KeyRow{Test::scan, 0x6A, "Alt-F3", run<load_form>, after::flags_before | redraw},
        KeyRow{Test::scan, 0x6B, "Alt-F4", save, after::flags_before | redraw},
        KeyRow{Test::scan, 0x6C, "Alt-F5", run<generate_code>, after::flags | redraw},
    };
}

}  // namespace painter
