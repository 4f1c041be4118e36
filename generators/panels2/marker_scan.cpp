/*
 * Finds the painted marks in one pass over the region and blanks them in a copy of the whole text
 * layer. The arrow pairs are tested first, then the button mark, then the caption of an open
 * button. Whether a button is open and how far its caption has come are kept across row ends.
 */
#include "marker_scan.hpp"

#include <algorithm>

namespace panels2 {

namespace {

constexpr Byte blank = ' ';

bool is_pair(Byte c, Byte n, Byte one, Byte other) { return (c == one && n == other) || (c == other && n == one); }

}  // namespace

bool Button::is_radio() const {
    return std::all_of(caption.begin(), caption.end(), [](Byte b) { return b == blank; });
}

MarkerScan scan_markers(std::span<const Byte, gen::layer_bytes> screen_text, const gen::Region& region) {
    MarkerScan scan;
    std::copy(screen_text.begin(), screen_text.end(), scan.work_text.begin());
    auto& text = scan.work_text;
    bool in_button = false;
    int caption_index = 0;  // where the open button's next character goes

    for (int row = region.top; row <= region.bottom; ++row) {
        for (int column = region.left; column <= region.right; ++column) {
            const auto at = static_cast<std::size_t>(gen::GeneratorParameters::offset(row, column));
            Byte& c = text[at];
            // The last cell of the form has no right neighbour.
            if (at + 1 < text.size()) {
                Byte& n = text[at + 1];
                if (is_pair(c, n, up_arrow, down_arrow)) {
                    scan.vertical_scroll_bar = true;
                    // Blanking both cells keeps the second from pairing again with a third: 18h
                    // 19h 18h is one bar, and the last 18h stays. Inside an open button the second
                    // cell is then read as a caption blank, so "A", a pair and "B" give "A B".
                    c = n = blank;
                    continue;
                }
                if (is_pair(c, n, right_arrow, left_arrow)) {
                    scan.horizontal_scroll_bar = true;
                    c = n = blank;
                    continue;
                }
            }
            if (c == button_marker) {
                // Closing is tested before the limit, so the last button allowed can still be
                // closed.
                if (in_button) {
                    in_button = false;
                    c = blank;
                } else if (static_cast<int>(scan.buttons.size()) < max_buttons) {
                    Button button{};
                    // The empty braces leave zero bytes, which is_radio would not count as blanks.
                    button.caption.fill(blank);
                    button.row = row;
                    button.column = column;
                    scan.buttons.push_back(button);
                    caption_index = 0;
                    in_button = true;
                    c = blank;
                }
                continue;
            }
            if (in_button) {
                // in_button is set only after a push_back, so back() has a button to refer to.
                if (caption_index < caption_width) scan.buttons.back().caption[static_cast<std::size_t>(caption_index++)] = c;
                c = blank;
            }
        }
    }
    return scan;
}

}  // namespace panels2
