#pragma once
// GENERATED-LINE: the 80-column working line of generated COBOL text.
// Columns 1-6 hold its sequence number, column 7 stays blank, the text
// stands in columns 8-80.  Columns are 1-based, as in the text itself.

#include <array>
#include <string>
#include <string_view>

namespace gen {

inline constexpr int line_columns = 80;
inline constexpr int first_text_column = 8;
// The last column a clause may use in fixed-format COBOL text.
inline constexpr int last_program_column = 72;

// Where the level numbers and the names behind them stand.
inline constexpr int level_01_column = 8;
inline constexpr int level_01_name_column = 12;
inline constexpr int level_05_column = 12;
inline constexpr int level_05_name_column = 16;
inline constexpr int name_area_width = 30;
// Where a clause stands behind the name area of a level 01 or 05 item.
inline constexpr int level_01_clause_column = level_01_name_column + name_area_width;  // 42
inline constexpr int level_05_clause_column = level_05_name_column + name_area_width;  // 46
// A two-digit value item: "PIC 9(02) VALUE " at the clause column, then the
// digits and the full stop.
inline constexpr int value_item_digits_column = 62;
inline constexpr int value_item_stop_column = 64;

class GeneratedLine {
public:
    GeneratedLine();

    // Blanks columns 8-80; the sequence number and column 7 are kept.
    void blank_text();
    // Columns 1-6: the number as six decimal digits (taken modulo 1000000).
    void set_sequence(int number);

    // Places text from a column (1-based, 8 or more); what would pass
    // column 80 is cut.
    void put(int column, std::string_view text);
    // Places text into an area of width columns, blank-filled and cut to it.
    void put_area(int column, int width, std::string_view text);

    // The 80 characters of the line.
    std::string_view text() const { return {cells_.data(), cells_.size()}; }

private:
    std::array<char, line_columns> cells_;
};

// Fills the line with the level 05 item NAME PIC 9(02) VALUE nn.
void put_value_item(GeneratedLine& line, std::string_view name, int value);

// A number as `digits` decimal digits with leading zeros (modulo 10^digits).
std::string digits(int value, int digits);

}  // namespace gen
