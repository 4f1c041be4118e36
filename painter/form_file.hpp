#pragma once
// Loading and saving form files: the four layers, 8000 bytes, in the
// current directory under the screen name followed by ".SCR".

#include "painter_state.hpp"

namespace painter {

inline constexpr int form_file_bytes = 4 * layer_bytes;

// A character a form name may hold: the name with ".SCR" behind it must be a
// file of the current directory and nothing else, one the file list shows
// again by the name before its first ".", and one no file search takes for a
// pattern.  So no directory separator, no ".", no wildcard, no blank, no NUL
// or other control character, and not 7Fh.
constexpr bool form_name_character(Byte b) {
    return b > ' ' && b != 0x7F && b != '/' && b != '\\' && b != '.' && b != '*' && b != '?';
}

void load_form(PainterState& state);
// Returns true unless the form was to be written and could not be (nothing
// is lost then): a save left with Esc at the prompt returns true.
bool save_form(PainterState& state);

}  // namespace painter
