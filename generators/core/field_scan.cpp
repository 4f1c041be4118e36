/*
 * Walks the region row by row and gathers counted picture characters into one open field, which
 * moves to the result when a blank, a twin or the end of the row closes it. The open field and the
 * decimal flag are the only state carried from cell to cell, and both start afresh in each row, so
 * no field spans two rows.
 */
#include "field_scan.hpp"

#include <string_view>

namespace gen {

namespace {
constexpr std::string_view counted_characters = "XY98Z$B+-";
}

bool is_counted_picture_character(Byte p) { return counted_characters.find(static_cast<char>(p)) != std::string_view::npos; }

bool are_twins(Byte a, Byte b) {
    return (a == '9' && b == '8') || (a == '8' && b == '9') || (a == 'X' && b == 'Y') || (a == 'Y' && b == 'X');
}

std::vector<ScannedField> scan_fields(const GeneratorParameters& parameters) {
    const Region& region = parameters.region;
    std::vector<ScannedField> fields;
    ScannedField open;
    bool decimal_flag = false;

    // A lone "." raises neither count, so it does not open a field by itself.
    auto field_is_open = [&] { return open.integer_count > 0 || open.decimal_count > 0; };
    // Closes the open field, or forgets a "." that stood outside every field.
    auto end_run = [&] {
        if (field_is_open()) fields.push_back(open);
        open = ScannedField{};
        decimal_flag = false;
    };

    for (int row = region.top; row <= region.bottom; ++row) {
        open = ScannedField{};
        decimal_flag = false;
        for (int column = region.left; column <= region.right; ++column) {
            const Byte p = parameters.picture(row, column);
            if (p == ' ') {
                end_run();
                continue;
            }
            if (p == '.') {
                decimal_flag = true;
                // Kept in the string but not counted: .99 gives 0 integer and 2 decimal positions,
                // and its column is that of the first 9.
                open.picture_string.push_back('.');
                continue;
            }
            // Other characters are skipped without closing the field, so 9,9 is one field with the
            // string 99.
            if (!is_counted_picture_character(p)) continue;
            // Looks at the cell directly to the left, which lies in the region because an open
            // field already has a cell in this row. 99888 splits into 99 and 888; closing also
            // clears the decimal flag, so the 8 in 9.98 starts a new field of integers.
            if (field_is_open() && are_twins(p, parameters.picture(row, column - 1))) end_run();
            if (!field_is_open()) {
                open.row = row;
                open.column = column;
                open.attribute = parameters.attribute(row, column);
            }
            if (decimal_flag)
                ++open.decimal_count;
            else
                ++open.integer_count;
            open.picture_string.push_back(static_cast<char>(p));
        }
        end_run();
    }
    return fields;
}

}  // namespace gen
