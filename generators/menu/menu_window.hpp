#pragma once
// The windows of the menu object's dialog, kept as cells (character,
// attribute) row by row and drawn with the window routine.

#include <string_view>
#include <vector>

#include "lib/areas.hpp"

namespace menu {

class MenuWindow {
public:
    // A window of blanks in one attribute at (row, column), 0-based.
    MenuWindow(svc::Byte row, svc::Byte column, svc::Byte width, svc::Byte height, svc::Byte attribute);

    // The whole of window row r one character.
    MenuWindow& fill_row(int r, svc::Byte character);
    // Text from window row r, column c, in its own attribute (or the window's);
    // cut at the window's edge.
    MenuWindow& text(int r, int c, std::string_view text);
    MenuWindow& text(int r, int c, std::string_view text, svc::Byte attribute);

    void draw() const;

private:
    svc::Byte row_, column_, width_, height_, attribute_;
    std::vector<svc::Byte> cells_;
};

}  // namespace menu
