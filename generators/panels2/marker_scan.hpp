#pragma once
// The analysis of the form text before MIRDOL2 writes: the marked region of
// a copy of the form text is scanned for the marks the user painted.
//
//   08h caption 08h   a button; with a blank caption a radio button, else a
//                     push button.  The caption runs on from row to row of
//                     the region while its button is open.
//   18h 19h / 19h 18h a vertical scroll bar (two cells side by side)
//   1Ah 1Bh / 1Bh 1Ah a horizontal scroll bar
//
// Each mark found, and each caption character, is blanked in the copy, which
// becomes the panel's text.  Pairs are taken from left to right; the second
// cell of a pair may lie just right of the region (for column 80, in column 1
// of the next row).  A pair found inside an open button is a scroll mark and
// leaves the button open.

#include <array>
#include <vector>

#include "generators/core/generator_parameters.hpp"

namespace panels2 {

using gen::Byte;

inline constexpr Byte button_marker = 0x08;
inline constexpr Byte up_arrow = 0x18, down_arrow = 0x19;
inline constexpr Byte right_arrow = 0x1A, left_arrow = 0x1B;

// The most buttons a panel holds; further button marks stay text.
inline constexpr int max_buttons = 50;
// The most caption characters a button keeps; an unclosed button blanks the
// rest of what it runs over without keeping it.
inline constexpr int caption_width = 80;

struct Button {
    std::array<Byte, caption_width> caption;  // blank-padded
    int row = 0;     // of the opening mark, 1-based
    int column = 0;  // likewise

    bool is_radio() const;  // its caption is blank
    bool operator==(const Button&) const = default;
};

struct MarkerScan {
    std::array<Byte, gen::layer_bytes> work_text;  // the form text with the marks blanked
    bool horizontal_scroll_bar = false;
    bool vertical_scroll_bar = false;
    std::vector<Button> buttons;  // in scan order, at most max_buttons
};

// Scans the region of the form text; the form text itself is not changed.
MarkerScan scan_markers(std::span<const Byte, gen::layer_bytes> screen_text, const gen::Region& region);

}  // namespace panels2
