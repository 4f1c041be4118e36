/*
 * Empty procedures: a call returns at once and leaves PainterState, PAINTER-KEY included,
 * unchanged.
 */
#include "later_parts.hpp"

namespace painter {

void edit_data_loop(PainterState&) {}
void clear_form(PainterState&) {}
void draw_lines(PainterState&) {}
void generate_code(PainterState&) {}
void show_help(PainterState&, Byte) {}
void list_files(PainterState&) {}

}  // namespace painter
