#pragma once
// The windows of the menu object's dialog, kept as cells (character,
// attribute) row by row and drawn with the window routine.

#include <string_view>
#include <vector>

#include "lib/areas.hpp"

namespace menu {

// What the windows are made of: yellow on brown, a band of upper-half
// blocks on top and horizontal lines between their parts.
inline constexpr svc::Byte window_attribute = 0x6F;
inline constexpr svc::Byte upper_half_block = 0xDF;
inline constexpr svc::Byte horizontal_line = 0xC4;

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
