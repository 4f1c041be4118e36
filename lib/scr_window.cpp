// Windows and coloured strings, copied straight into video memory.

#include <algorithm>

#include "screen.hpp"
#include "video_memory.hpp"

namespace svc {

ReturnCode SCR_DISPLAY_WINDOW(Byte row, Byte col, Byte width, Byte height, std::span<const Byte> cells) {
    auto page = detail::page_for_current_mode();
    // Cells of a row past column 79 are not drawn, rows past row 24 neither;
    // each row still takes its WIDTH cells from CELLS.
    const int drawn_width = std::min<int>(width, 80 - std::min<int>(col, 80));
    for (int k = 0; drawn_width > 0 && k < height && row + k < 25; ++k) {
        const std::size_t source = static_cast<std::size_t>(k) * width * 2;
        if (source >= cells.size()) break;
        const std::size_t bytes = std::min<std::size_t>(static_cast<std::size_t>(drawn_width) * 2, cells.size() - source);
        std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(source), bytes,
                    page.begin() + (row + k) * 160 + col * 2);
    }
    detail::screen_written();
    return 0;
}

ReturnCode SCR_DISPLAY_COLOR_STRING(Byte row, Byte col, Byte length, std::span<const Byte> chars,
                                    std::span<const Byte> attrs) {
    auto page = detail::colour_page();
    // Cells follow one another in memory, so a long string runs on into the
    // next row; it stops at the end of the screen and of the caller's text.
    const std::size_t cells = std::min({static_cast<std::size_t>(length), chars.size(), attrs.size()});
    std::size_t offset = static_cast<std::size_t>(row) * 160 + static_cast<std::size_t>(col) * 2;
    for (std::size_t i = 0; i < cells && offset < page.size(); ++i, offset += 2) {
        page[offset] = chars[i];
        page[offset + 1] = attrs[i];
    }
    detail::screen_written();
    return 0;
}

}  // namespace svc
