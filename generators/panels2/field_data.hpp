#pragma once
// The field data group: for each data field of the region a level 05 group
// with the field's row (-Y), column (-X), length (-LEN) and its data item.
//
// The fields are found in the picture layer of the region: every non-blank
// picture character belongs to a field; a field ends at a blank, at the end
// of its region row, or where a 9 meets an 8 or an X meets a Y.

#include <string>
#include <string_view>
#include <vector>

#include "panel2_text.hpp"

namespace panels2 {

struct PanelField {
    int row = 0;         // of its first cell, 1-based
    int column = 0;      // likewise
    std::string picture; // the painted picture characters, one a cell
    bool operator==(const PanelField&) const = default;
};

// The fields of the region, row by row, left to right.
std::vector<PanelField> scan_panel_fields(const gen::GeneratorParameters& parameters);

// The picture of a field's data item, without its full stop:
//   led by X or Y:                    X(nnnn), whatever follows;
//   only 9, 8, X and Y:               9(nnnn), at most 38 digits;
//   with editing characters:          as painted, each 8 as 9, where that is
//                                     at most 48 characters and a picture
//                                     cobc takes; else X(nnnn).
// (Whether cobc takes it is gen::is_compilable_painted_picture.)
// nnnn is the field's length, four digits.
std::string field_item_picture(std::string_view painted);

// WRITE-PANEL2-DATA: the group's 01 line and the fields' groups; nothing
// when the region holds no field (a group without items does not compile).
void write_panel2_data(Panel2Text& out);

}  // namespace panels2
