#pragma once
// The scan of form rows 1 to 24 into the text constants and the data fields
// of the map, in the order in which they close.
//
// A text constant is a run of non-blank characters of SCREEN-TEXT in the
// attribute of its first cell, single blanks inside it included: it closes
// at its second blank in a row (the first stays in it), at a non-blank cell
// of another attribute (which opens the next constant), after its 31st
// character, and at column 80.  A data field is a run of picture characters
// of SCREEN-PICTURES: it closes at a blank picture cell, where a 9 meets an
// 8 or an X meets a Y (the twin opens the next field), and at column 80.
// Within one cell a constant closes before a field.

#include <string>
#include <vector>

#include "generators/core/generator_parameters.hpp"

namespace bms {

using gen::Byte;

inline constexpr int map_rows = 24;
inline constexpr int longest_constant = 31;

struct MapItem {
    enum class Kind { constant, field };
    Kind kind = Kind::constant;
    int row = 0;             // of its first cell, 1-based
    int column = 0;          // likewise
    std::string characters;  // a constant's text, a field's picture characters
    Byte attribute = 0;      // of its first cell
};

std::vector<MapItem> scan_map_items(const gen::GeneratorParameters& parameters);

}  // namespace bms
