/*
 * Builds one line of COBOL text in a fixed array of 80 cells. Callers blank the text columns,
 * place pieces at 1-based columns and set the sequence number separately, so neither step disturbs
 * the other's columns.
 */
#include "generated_line.hpp"

#include <algorithm>

namespace gen {

GeneratedLine::GeneratedLine() { cells_.fill(' '); }

void GeneratedLine::blank_text() {
    std::fill(cells_.begin() + first_text_column - 1, cells_.end(), ' ');
}

void GeneratedLine::set_sequence(int number) {
    // The number wraps at 1000000; cobc ignores columns 1-6, so a wrapped
    // number does no harm.
    const std::string d = digits(number % 1000000, 6);
    std::copy(d.begin(), d.end(), cells_.begin());
}

void GeneratedLine::put(int column, std::string_view text) {
    if (column < first_text_column) return;  // columns 1-7 are not text
    for (std::size_t i = 0; i < text.size() && column + static_cast<int>(i) <= line_columns; ++i)
        cells_[static_cast<std::size_t>(column - 1) + i] = text[i];
}

// Pads to the full width before placing, so a short text also erases what stood in the rest of the
// area.
void GeneratedLine::put_area(int column, int width, std::string_view text) {
    std::string area(static_cast<std::size_t>(width), ' ');
    std::copy_n(text.begin(), std::min(text.size(), area.size()), area.begin());
    put(column, area);
}

void put_value_item(GeneratedLine& line, std::string_view name, int value) {
    line.blank_text();
    line.put(level_05_column, "05");
    line.put_area(level_05_name_column, name_area_width, name);
    // The clause text is 16 characters long and fills columns 46 to 61, so the digits follow at 62
    // and the full stop at 64. A value of 7 is written as 07.
    line.put(level_05_clause_column, "PIC 9(02) VALUE ");
    line.put(value_item_digits_column, digits(value, 2));
    line.put(value_item_stop_column, ".");
}

std::string digits(int value, int count) {
    std::string d(static_cast<std::size_t>(count), '0');
    unsigned v = static_cast<unsigned>(value < 0 ? -value : value);
    // Fills from the right and drops what does not fit: 1234 with a count of 2 gives 34. A
    // negative value loses its sign.
    for (int i = count - 1; i >= 0; --i, v /= 10) d[static_cast<std::size_t>(i)] = static_cast<char>('0' + v % 10);
    return d;
}

}  // namespace gen
