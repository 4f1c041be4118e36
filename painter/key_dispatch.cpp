/*
 * Looks PAINTER-KEY up in a loop's key table and runs the first matching row, with the row's
 * follow-up steps in fixed order around its handler.
 */
#include "key_dispatch.hpp"

#include <cassert>

#include "form_display.hpp"
#include "form_file.hpp"

namespace painter {

namespace {

bool matches(const KeyRow& row, svc::KeyCodePair key) {
    switch (row.test) {
    case Test::scan:
        return key.scan_code == row.code;
    case Test::character:
        return key.character == row.code;
    case Test::character_in:
        // in_class is null by default, so a character_in row must supply one.
        return row.in_class(key.character);
    }
    return false;
}

// Runs the row's handler and what follows it; true when the loop is to end.
bool dispatch(PainterState& state, const KeyRow& row, void (*draw_menu)()) {
    if (row.after & after::flags_before) force_status_and_menu_redraw(state);
    // Ending the loop skips every step below, modified_flag included; only flags_before has taken
    // effect.
    if (row.handler(state)) return true;
    if (row.after & after::modified) state.modified_flag = 'Y';
    if (row.after & after::flags) force_status_and_menu_redraw(state);
    if (row.after & after::menu) {
        assert(draw_menu != nullptr);
        draw_menu();
    }
    if (row.after & after::form) show_form(state);
    return false;
}

}  // namespace

bool save(PainterState& state) {
    save_form(state);
    return false;
}

// poll_for_key redraws when these differ from the flags it reads, so nothing is drawn here.
void force_status_and_menu_redraw(PainterState& state) { state.previous_keyboard_flags.fill(' '); }

bool dispatch_key(PainterState& state, std::span<const KeyRow> table, void (*draw_menu)()) {
    for (const KeyRow& row : table)
        if (matches(row, state.painter_key)) return dispatch(state, row, draw_menu);
    return false;
}

}  // namespace painter
