#pragma once
// PANELS2-WORKING-STORAGE-TEXT as its group writers build it: the open
// .WSS, the working line, the units of every position and size, and the
// data names of the file.

#include <string>
#include <string_view>

#include "data_names.hpp"
#include "generators/core/generated_line.hpp"
#include "generators/core/generated_text.hpp"
#include "generators/core/generator_parameters.hpp"
#include "marker_scan.hpp"

namespace panels2 {

// F2: rows, columns and counts as they are; F3: each times 8.
enum class Units { text, graphics };

// Where the level 10 items of a field stand.
inline constexpr int level_10_column = 16;
inline constexpr int level_10_name_column = 20;

struct Panel2Text {
    gen::GeneratedText& wss;
    const gen::GeneratorParameters& parameters;
    const MarkerScan& scan;
    Units units;
    DataNames names;
    gen::GeneratedLine line;

    const std::string& base() const { return names.base(); }
    // A position or size in the file's units.
    int scaled(int value) const { return units == Units::graphics ? value * 8 : value; }
    // Blanks the working line for the next line of text.
    gen::GeneratedLine& next_line();
    // Numbers, writes and echoes the working line.
    void write();

    // The level 01 line of a group: its name, then " COMP." behind the name
    // area or a full stop directly behind the name.
    enum class GroupUsage { comp, none };
    void write_group(std::string_view name, GroupUsage usage);
    // A level 05 item NAME PIC 9(04) VALUE vvvv. (the value as a position value).
    void write_position_item(std::string_view name, int value);
    // An item NAME COMP PIC 9(04) VALUE vvvv. ending at column 72, at level
    // 05 or 10.
    void write_comp_item(int level_column, std::string_view name, int value);
};

// Four characters: the number right-aligned, its leading zeros as blanks
// (5 is "   5", 0 is "   0").
std::string position_value(int value);

}  // namespace panels2
