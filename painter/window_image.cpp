/*
 * Builds a window in memory as rows of two-byte cells, character first and attribute second, and
 * sends it to the screen in one call. The writing methods take positions relative to the window,
 * ignore a row outside it, cut at the right edge and return the image for chaining. Later writes
 * replace earlier ones, so the order of calls matters.
 */
#include "window_image.hpp"

#include "keys.hpp"
#include "lib/screen.hpp"

namespace painter {

using svc::Byte;

WindowImage::WindowImage(Byte r, Byte c, Byte w, Byte h, Byte fill_attribute)
    : row(r), column(c), width(w), height(h), cells(static_cast<std::size_t>(w) * h * 2) {
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        cells[i] = ' ';
        cells[i + 1] = fill_attribute;
    }
}

// c must be 0 or more, as only the row and the right edge are checked. In an 80-wide window, row
// 1, column 2 lies at byte (80 + 2) * 2 = 164.
WindowImage& WindowImage::text(int r, int c, std::string_view t, Byte attribute) {
    if (r < 0 || r >= height) return *this;
    for (std::size_t i = 0; i < t.size() && c + static_cast<int>(i) < width; ++i) {
        const auto at = static_cast<std::size_t>((r * width + c + static_cast<int>(i)) * 2);
        cells[at] = static_cast<Byte>(t[i]);
        cells[at + 1] = attribute;
    }
    return *this;
}

WindowImage& WindowImage::repeat(int r, int c, int count, Byte character, Byte attribute) {
    if (r < 0 || r >= height) return *this;
    for (int i = 0; i < count && c + i < width; ++i) {
        const auto at = static_cast<std::size_t>((r * width + c + i) * 2);
        cells[at] = character;
        cells[at + 1] = attribute;
    }
    return *this;
}

WindowImage& WindowImage::paint(int r, int c, int count, Byte attribute) {
    if (r < 0 || r >= height) return *this;
    for (int i = 0; i < count && c + i < width; ++i) cells[static_cast<std::size_t>((r * width + c + i) * 2 + 1)] = attribute;
    return *this;
}

WindowImage& WindowImage::key_line(int r, std::string_view line, Byte key_attribute, Byte label_attribute) {
    int column = 0;
    while (!line.empty()) {
        // With "F1=Help  Esc" the gap is at 7: "F1" gets the key colour, "=Help" and the two
        // blanks behind it the label colour. "Esc" then starts at 9, all in the key colour as it
        // has no "=".
        const auto gap = line.find("  ");
        const std::string_view item = line.substr(0, gap);
        const auto equals = item.find('=');
        text(r, column, item.substr(0, equals), key_attribute);
        if (equals != std::string_view::npos)
            text(r, column + static_cast<int>(equals), item.substr(equals), label_attribute)
                .paint(r, column + static_cast<int>(item.size()), 2, label_attribute);
        // Must come before the steps below, which would otherwise add 2 to npos.
        if (gap == std::string_view::npos) break;
        column += static_cast<int>(gap) + 2;
        line.remove_prefix(gap + 2);
    }
    return *this;
}

WindowImage& WindowImage::segments(int r, std::initializer_list<std::pair<std::string_view, Byte>> pieces) {
    int c = 0;
    for (const auto& [piece, attribute] : pieces) {
        text(r, c, piece, attribute);
        c += static_cast<int>(piece.size());
    }
    return *this;
}

void WindowImage::draw() const { svc::SCR_DISPLAY_WINDOW(row, column, width, height, cells); }

// Covers the three menu rows; a message longer than 80 characters is cut at the edge.
WindowImage error_window(std::string_view message, Byte fill_attribute) {
    constexpr Byte text_attribute = 0x0E;
    WindowImage w(22, 0, 80, 3, fill_attribute);
    w.text(0, 0, message, text_attribute);
    w.text(2, 0, "Press any key to continue.", text_attribute);
    return w;
}

void draw_and_wait(const WindowImage& window) {
    window.draw();
    keys::read_key();
}

}  // namespace painter
