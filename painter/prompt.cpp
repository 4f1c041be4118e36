/*
 * Runs the field input over the caller's text, setting just column, length and cursor offset; row,
 * attributes and flags come from the shared state as they stand.
 */
#include "prompt.hpp"

#include "field_input.hpp"

namespace painter {

void run_prompt(PainterState& state, Byte column, Byte length, std::span<Byte> text) {
    auto& p = state.prompt_arguments;
    p.field_column = column;
    p.field_length = length;
    p.cursor_offset = 0;
    KEY_READ_STRING(p.field_row, p.field_column, p.field_length, p.cursor_offset, p.edit_attribute,
                    p.show_before_flag, p.show_after_flag, p.after_attribute, p.terminating_key, text);
}

}  // namespace painter
