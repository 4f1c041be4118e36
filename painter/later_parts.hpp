#pragma once
// The painter's keys whose dialogs come with later work: data mode, clear
// form, line drawing, generate, help and the file list.  Each is called where
// its key is dispatched; until its dialog is built it leaves everything as it
// was.

#include "painter_state.hpp"

namespace painter {

void edit_data_loop(PainterState& state);        // F2; leaves PAINTER-KEY as the key that ended it
void clear_form(PainterState& state);            // Alt-F6
void draw_lines(PainterState& state);            // Ctrl-F6
void generate_code(PainterState& state);         // Alt-F5
void show_help(PainterState& state, Byte topic); // F1 and the help keys of the prompts
void list_files(PainterState& state);            // F2 in the Load and Save prompts

}  // namespace painter
