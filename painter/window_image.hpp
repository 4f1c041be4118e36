#pragma once
// Fixed windows kept in the painter's data and drawn with the window routine.

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/areas.hpp"

namespace painter {

struct WindowImage {
    svc::Byte row = 0, column = 0, width = 0, height = 0;  // 0-based position
    std::vector<svc::Byte> cells;                           // character, attribute, row by row

    WindowImage(svc::Byte row, svc::Byte column, svc::Byte width, svc::Byte height, svc::Byte fill_attribute = 0x07);
    // Each writes within the window only: a row outside it is left alone,
    // and a row ends at the window's edge.
    // Writes text from window row r, column c (0-based) in one attribute.
    WindowImage& text(int r, int c, std::string_view text, svc::Byte attribute);
    // Writes count cells of one character from (r, c).
    WindowImage& repeat(int r, int c, int count, svc::Byte character, svc::Byte attribute);
    // Sets the attribute of count cells from (r, c).
    WindowImage& paint(int r, int c, int count, svc::Byte attribute);
    // A row of menu items two blanks apart, from column 0: each item's key
    // name in the key colour, its "=" and label with the two blanks behind in
    // the label colour; an item without "=" is all key name.
    WindowImage& key_line(int r, std::string_view line, svc::Byte key_attribute = 0x0E, svc::Byte label_attribute = 0x06);
    // Pieces of text, each in its own attribute, one after another from column 0.
    WindowImage& segments(int r, std::initializer_list<std::pair<std::string_view, svc::Byte>> pieces);
    svc::Byte character_at(int r, int c) const { return cells[static_cast<std::size_t>((r * width + c) * 2)]; }
    svc::Byte attribute_at(int r, int c) const { return cells[static_cast<std::size_t>((r * width + c) * 2 + 1)]; }

    void draw() const;
};

// The error window of rows 22 to 24: the message on its first row and
// "Press any key to continue." on its third, both in 0Eh, over blanks in
// fill_attribute.
WindowImage error_window(std::string_view message, svc::Byte fill_attribute = 0x07);

// Draws the window and waits for any key.
void draw_and_wait(const WindowImage& window);

}  // namespace painter
