// The field input and map input entries.  They wait for keys, so they need
// a terminal; without one they change nothing and hand back no_terminal.

#include "arguments.hpp"
#include "entries.hpp"
#include "painter/field_input.hpp"
#include "painter/map_input.hpp"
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

int key_read_map(Byte* field_count, Byte* normal_attribute, Byte* current_attribute, Byte* show_all_flag,
                 Byte* current_field, Byte* terminating_key, Byte* map_field_table, Byte* map_field_texts) {
    if (const auto rc = check({{field_count, 1},
                               {normal_attribute, 1},
                               {current_attribute, 1},
                               {show_all_flag, 1},
                               {current_field, 1},
                               {terminating_key, sizeof(svc::KeyCodePair)},
                               {map_field_table, 0},
                               {map_field_texts, 0}}))
        return rc;
    // Three bytes per field (row, column, length); the texts one after another.
    const std::size_t table_bytes = std::size_t{*field_count} * painter::map_field_entry_bytes;
    if (const auto rc = check_size(7, map_field_table, table_bytes)) return rc;
    std::size_t text_bytes = 0;
    for (std::size_t entry = 0; entry < table_bytes; entry += painter::map_field_entry_bytes)
        text_bytes += map_field_table[entry + 2];
    if (const auto rc = check_size(8, map_field_texts, text_bytes)) return rc;
    if (!cobol::has_terminal()) return cobol::no_terminal;
    return painter::KEY_READ_MAP(*field_count, *normal_attribute, *current_attribute, *show_all_flag,
                                 *current_field, area<svc::KeyCodePair>(terminating_key),
                                 {map_field_table, table_bytes}, {map_field_texts, text_bytes});
}
