#pragma once
// The map input: edits a table of text fields on screen, moving from field to
// field, and hands back the key that ended the editing.  Its insert mode is
// kept from one call to the next.

#include <span>

#include "lib/areas.hpp"
#include "lib/return_code.hpp"

namespace painter {

// The most fields a map can have, and the bytes of each MAP-FIELD-TABLE entry
// (row and column, 0-based, of the field's first character, then its length).
inline constexpr int most_map_fields = 52;
inline constexpr int map_field_entry_bytes = 3;

// The map is FIELD-COUNT fields; field k's text follows field k-1's in
// MAP-FIELD-TEXTS.  The fields used are those from the first one up to the
// first that has no length, is longer than 80 characters, lies outside
// MAP-FIELD-TABLE or whose text lies outside MAP-FIELD-TEXTS; with none, the
// key read is handed back and nothing changes.  A CURRENT-FIELD outside the
// fields used starts in field 1.
svc::ReturnCode KEY_READ_MAP(svc::Byte field_count, svc::Byte normal_attribute, svc::Byte current_attribute,
                             svc::Byte show_all_flag, svc::Byte& current_field, svc::KeyCodePair& terminating_key,
                             std::span<const svc::Byte> map_field_table, std::span<svc::Byte> map_field_texts);

// Back to the state of a freshly loaded program (insert mode off); for tests.
void reset_map_input();

}  // namespace painter
