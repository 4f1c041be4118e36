#pragma once
// The key tables of the painter's loops: each row names a key, the handler
// it runs and what follows the handler; the first row that matches the key
// decides.

#include <span>

#include "painter_state.hpp"

namespace painter {

// What follows a handler: bits of KeyRow::after, done in the order below.
namespace after {
inline constexpr unsigned nothing = 0;
inline constexpr unsigned flags_before = 1;  // PREVIOUS-KEYBOARD-FLAGS := spaces, before the handler
inline constexpr unsigned modified = 2;      // MODIFIED-FLAG := "Y"
inline constexpr unsigned flags = 4;         // PREVIOUS-KEYBOARD-FLAGS := spaces: the next poll redraws status line and menus
inline constexpr unsigned menu = 8;          // the loop's menu drawn again
inline constexpr unsigned form = 16;         // SHOW-FORM
}  // namespace after

// How a row tells its key.
enum class Test {
    scan,          // the scan code is the row's code
    character,     // the character is the row's code
    character_in,  // the row's character class takes the character
};

// Handlers that end the loop return true.
using Handler = bool (*)(PainterState&);
using CharacterClass = bool (*)(Byte character);

struct KeyRow {
    Test test;
    Byte code;
    const char* key;  // the key's name, for the reader of the table
    Handler handler;
    unsigned after;
    CharacterClass in_class = nullptr;  // for Test::character_in
};

// A procedure of the painter as a handler that never ends the loop.
template <void (*procedure)(PainterState&)>
bool run(PainterState& state) {
    procedure(state);
    return false;
}

// Alt-F4: the save, whose answer the loops do not need.
bool save(PainterState& state);

// PREVIOUS-KEYBOARD-FLAGS := spaces: the next poll draws the status line and
// the menu bar again.
void force_status_and_menu_redraw(PainterState& state);

// Runs the first row of the table that matches PAINTER-KEY, and what follows
// it; draw_menu draws the loop's menu for after::menu.  True when the loop is
// to end; a key that no row matches does nothing.
bool dispatch_key(PainterState& state, std::span<const KeyRow> table, void (*draw_menu)() = nullptr);

}  // namespace painter
