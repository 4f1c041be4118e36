#pragma once
// Where the screen routines find text video memory.

#include <span>

#include "areas.hpp"

namespace svc::detail {

using TextPage = std::span<Byte, screen_bytes>;

// For the routines that test the video mode: segment B000h in monochrome
// mode 7, B800h in every other mode.
TextPage page_for_current_mode();

// Segment B800h, whatever the mode.
TextPage colour_page();

// The cells a routine that scans the whole screen covers in the current
// mode: 2000 in modes 2, 3 and 7, 1000 in the 40-column modes 0 and 1, none
// in the graphics modes.
int text_cells_in_current_mode();

// Tells the front end that video memory changed.
void screen_written();

}  // namespace svc::detail
