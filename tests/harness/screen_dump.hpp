#pragma once
// What the PC's screen shows, as text a test can compare: the visible video
// page (B000h in mode 7, B800h otherwise) read cell by cell, each character
// shown as its CP437 glyph in UTF-8.

#include <cstdint>
#include <string>

namespace harness {

enum class TrailingBlanks { keep, strip };

// The 25 rows, each ended by '\n'.  Stripping removes the cells shown as a
// blank (20h and 00h) from the end of each row; FFh, the no-break space, stays.
std::string screen_text(TrailingBlanks blanks = TrailingBlanks::strip);

// Every cell's attribute as two upper-case hex digits, 160 per row, each row
// ended by '\n'; cell (r, c) is at r * 161 + c * 2.
std::string screen_attributes();

// The glyphs and the attributes of `width` cells of one row from `column`.
// Throws std::out_of_range for cells off the 25 x 80 screen.
std::string row_text(int row, int column, int width);
std::string row_attributes(int row, int column, int width);

// One CP437 byte as the UTF-8 of its glyph.
std::string glyph(std::uint8_t character);

}  // namespace harness
