// Dissolve, highlight and shadow: whole-screen and band effects that work on
// video memory directly.

#include "screen.hpp"
#include "video_memory.hpp"

namespace svc {

namespace {

constexpr Byte blank = 0x20;
constexpr Byte normal_attribute = 0x07;

void set_attribute(detail::TextPage page, int row, int column, Byte attribute) {
    if (row < 0 || row >= 25 || column < 0 || column >= 80) return;
    page[static_cast<std::size_t>(row * 160 + column * 2 + 1)] = attribute;
}

// One dissolve step of a cell: attribute 07h, the character one code nearer
// to a blank, taken as a signed byte.  Returns false for a cell that is
// already a blank in 07h.
bool dissolve_cell(Byte& character, Byte& attribute) {
    if (character == blank && attribute == normal_attribute) return false;
    attribute = normal_attribute;
    if (static_cast<signed char>(character) < static_cast<signed char>(blank))
        character = static_cast<Byte>(character + 1);
    else
        character = static_cast<Byte>(character - 1);
    return true;
}

}  // namespace

ReturnCode SCR_DISSOLVE_SCREEN() {
    const int cells = detail::text_cells_in_current_mode();
    if (cells == 0) return 0;
    auto page = detail::page_for_current_mode();
    for (;;) {
        int changed = 0;
        for (int i = 0; i < cells; ++i)
            changed += dissolve_cell(page[static_cast<std::size_t>(i * 2)], page[static_cast<std::size_t>(i * 2 + 1)]);
        if (changed == 0) break;
        detail::screen_written();
    }
    return 0;
}

ReturnCode SCR_HIGHLIGHT_SCREEN() {
    const int cells = detail::text_cells_in_current_mode();
    auto page = detail::page_for_current_mode();
    for (int i = 0; i < cells; ++i) {
        Byte& attribute = page[static_cast<std::size_t>(i * 2 + 1)];
        if ((attribute & 0x0F) <= 0x07) attribute = static_cast<Byte>(attribute + 0x08);
    }
    if (cells > 0) detail::screen_written();
    return 0;
}

ReturnCode SCR_SHADOW_WINDOW(Byte top, Byte left, Byte width, Byte height) {
    auto page = detail::page_for_current_mode();
    const int right_band = left + width;
    const int bottom_row = top + height;
    for (int row = top + 1; row <= bottom_row; ++row) {
        set_attribute(page, row, right_band, normal_attribute);
        set_attribute(page, row, right_band + 1, normal_attribute);
    }
    for (int column = left + 2; column <= right_band + 1; ++column)
        set_attribute(page, bottom_row, column, normal_attribute);
    detail::screen_written();
    return 0;
}

}  // namespace svc
