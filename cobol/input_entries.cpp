// The field input entry.  It waits for keys, so it needs a terminal;
// without one it changes nothing and hands back no_terminal.

#include "arguments.hpp"
#include "entries.hpp"
#include "painter/field_input.hpp"
#include "terminal.hpp"

using cobol::area;
using cobol::check;
using cobol::check_size;

int key_read_string(Byte* field_row, Byte* field_column, Byte* field_length, Byte* cursor_offset,
                    Byte* edit_attribute, Byte* show_before_flag, Byte* show_after_flag, Byte* after_attribute,
                    Byte* terminating_key, Byte* field_text) {
    if (const auto rc = check({{field_row, 1},
                               {field_column, 1},
                               {field_length, 1},
                               {cursor_offset, 1},
                               {edit_attribute, 1},
                               {show_before_flag, 1},
                               {show_after_flag, 1},
                               {after_attribute, 1},
                               {terminating_key, sizeof(svc::KeyCodePair)},
                               {field_text, 0}}))
        return rc;
    if (const auto rc = check_size(10, field_text, *field_length)) return rc;
    if (!cobol::has_terminal()) return cobol::no_terminal;
    return painter::KEY_READ_STRING(*field_row, *field_column, *field_length, *cursor_offset, *edit_attribute,
                                    *show_before_flag, *show_after_flag, *after_attribute,
                                    area<svc::KeyCodePair>(terminating_key), {field_text, *field_length});
}
