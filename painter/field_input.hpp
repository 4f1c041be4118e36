#pragma once
// The field input: edits one text field of 1 to 80 characters on screen and
// hands back the key that ended the editing.  Its insert mode is kept from
// one call to the next.

#include <span>

#include "lib/areas.hpp"
#include "lib/return_code.hpp"

namespace painter {

svc::ReturnCode KEY_READ_STRING(svc::Byte field_row, svc::Byte field_column, svc::Byte field_length,
                                svc::Byte& cursor_offset, svc::Byte edit_attribute, svc::Byte show_before_flag,
                                svc::Byte show_after_flag, svc::Byte after_attribute,
                                svc::KeyCodePair& terminating_key, std::span<svc::Byte> field_text);

// Back to the state of a freshly loaded program (insert mode off); for tests.
void reset_field_input();

}  // namespace painter
