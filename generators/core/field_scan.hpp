#pragma once
// The scan of the picture layer of the marked region into fields, and
// GENERATED-FIELD-TABLE, the fields the Working-Storage pass wrote.
//
// A field is a run of picture characters in one row of the region.  It ends
// at a blank, at the region's right edge, or where a 9 meets an 8 or an X
// meets a Y (the twins, which let two touching fields be painted).  A "."
// switches the open field to decimals; a "." directly in front of a field
// (.99) belongs to it, but one that stands outside every field (a "." then a
// blank, or one left at the end of a row) is forgotten.

#include <string>
#include <vector>

#include "generator_parameters.hpp"

namespace gen {

// A field as the scan closed it.
struct ScannedField {
    int row = 0;     // of its first counted cell, 1-based
    int column = 0;  // likewise
    int integer_count = 0;   // counted characters before its decimal point
    int decimal_count = 0;   // after it
    std::string picture_string;  // its counted characters and "." characters, as painted
    Byte attribute = 0;          // of its first counted cell
    bool operator==(const ScannedField&) const = default;
};

// The classes of a picture cell.
bool is_counted_picture_character(Byte p);  // X Y 9 8 Z $ B + -
bool are_twins(Byte a, Byte b);             // 9 and 8, X and Y

// Every field of the region, row by row, left to right.
std::vector<ScannedField> scan_fields(const GeneratorParameters& parameters);

// One entry of GENERATED-FIELD-TABLE.
struct GeneratedFieldEntry {
    std::string data_name;     // as written in the field's data item
    std::string picture;       // as painted for a field not led by X, Y, 9 or 8 of 30 characters at most, else the data item's
    std::string item_picture;  // the data item's picture without its period, e.g. 9(03)V9(02)
    bool picture_as_painted = false;  // picture holds the painted characters
    int row = 0;
    int column = 0;
    int length = 0;            // the positions of the data item
    Byte attribute = 0;
};

// Holds every field a pass finds, however many.
using GeneratedFieldTable = std::vector<GeneratedFieldEntry>;

}  // namespace gen
