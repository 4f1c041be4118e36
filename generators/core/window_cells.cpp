#include "window_cells.hpp"

#include "lib/screen.hpp"

namespace gen {

WindowCells blank_window_cells() {
    WindowCells cells{};
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        cells[i] = ' ';
        cells[i + 1] = bottom_window_blank_attribute;
    }
    return cells;
}

int put_window_text(WindowCells& cells, int r, int c, std::string_view text, svc::Byte attribute) {
    for (char ch : text) {
        if (c >= bottom_window_width) break;
        const auto at = static_cast<std::size_t>((r * bottom_window_width + c) * 2);
        cells[at] = static_cast<svc::Byte>(ch);
        cells[at + 1] = attribute;
        ++c;
    }
    return c;
}

void display_bottom_window(const WindowCells& cells) {
    svc::SCR_DISPLAY_WINDOW(bottom_window_row, 0, bottom_window_width, bottom_window_height, cells);
}

}  // namespace gen
