/*
 * Picks the text segment and the cell count from the BIOS video mode, which is asked for anew on
 * each call, so a mode change between two calls is followed.
 */
#include "video_memory.hpp"

#include "pc/bios.hpp"
#include "pc/machine.hpp"

namespace svc::detail {

TextPage page_for_current_mode() {
    const auto mode = pc::bios::get_video_state().mode;
    return pc::machine().video.segment(mode == pc::monochrome_mode ? pc::monochrome_segment : pc::colour_segment);
}

// Needs no mode query, so it makes no BIOS call.
TextPage colour_page() { return pc::machine().video.segment(pc::colour_segment); }

int text_cells_in_current_mode() {
    switch (pc::bios::get_video_state().mode) {
    case 0:
    case 1:
        return 1000;
    case 2:
    case 3:
    case pc::monochrome_mode:
        return 2000;
    default:
        return 0;
    }
}

void screen_written() { pc::machine().video_changed(); }

}  // namespace svc::detail
