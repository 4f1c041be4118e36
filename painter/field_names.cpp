// Removing the field-name entries that an edit pushed off the form or marked
// for removal (row above 25 or column above 80).

#include "field_names.hpp"

#include <algorithm>

namespace painter {

namespace {

bool off_the_form(const FieldNameEntry& entry) { return entry.row() > form_rows || entry.column() > form_columns; }

}  // namespace

void purge_field_names(PainterState& state) {
    FormImage& form = state.form;
    int count = field_names_in_use(form);
    int i = 1;
    while (i <= count) {
        if (!off_the_form(field_name_entry(form, i))) {
            ++i;
            continue;
        }
        // The entries after it move down one place; the slot that was the
        // last in use is blanked.  The entry now at i is examined in turn.
        if (i < count)
            std::copy(field_name_entry_bytes(form, i + 1), field_name_entry_bytes(form, count) + FieldNameEntry::size,
                      field_name_entry_bytes(form, i));
        std::fill_n(field_name_entry_bytes(form, count), FieldNameEntry::size, Byte{' '});
        --count;
        field_name_count(form) = static_cast<Byte>(count);
    }
}

}  // namespace painter
