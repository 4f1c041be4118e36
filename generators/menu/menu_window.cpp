/*
 * Builds a window in memory as character and attribute pairs and hands it to the screen routine in
 * one call. The filling methods change only these cells, so nothing shows until draw, and they
 * return the window so that calls can be chained.
 */
#include "menu_window.hpp"

#include "lib/screen.hpp"

namespace menu {

MenuWindow::MenuWindow(svc::Byte row, svc::Byte column, svc::Byte width, svc::Byte height, svc::Byte attribute)
    : row_(row), column_(column), width_(width), height_(height), attribute_(attribute),
      cells_(static_cast<std::size_t>(width) * height * 2) {
    for (std::size_t i = 0; i < cells_.size(); i += 2) {
        cells_[i] = ' ';
        cells_[i + 1] = attribute;
    }
}

// Changes only the character bytes; the attributes already in the row stay.
MenuWindow& MenuWindow::fill_row(int r, svc::Byte character) {
    for (int c = 0; c < width_; ++c) cells_[static_cast<std::size_t>((r * width_ + c) * 2)] = character;
    return *this;
}

MenuWindow& MenuWindow::text(int r, int c, std::string_view text) { return this->text(r, c, text, attribute_); }

MenuWindow& MenuWindow::text(int r, int c, std::string_view text, svc::Byte attribute) {
    for (char ch : text) {
        if (c >= width_) break;
        // In a window 45 wide, row 1, column 7 is cell 52, so bytes 104 and 105.
        const auto at = static_cast<std::size_t>((r * width_ + c) * 2);
        cells_[at] = static_cast<svc::Byte>(ch);
        cells_[at + 1] = attribute;
        ++c;
    }
    return *this;
}

void MenuWindow::draw() const { svc::SCR_DISPLAY_WINDOW(row_, column_, width_, height_, cells_); }

}  // namespace menu
