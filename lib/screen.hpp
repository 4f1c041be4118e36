#pragma once
// Screen output routines.  Rows and columns are 0-based.  Whatever a caller
// passes, nothing is written outside the 25 x 80 text page: what would leave
// the screen, or lie beyond the cells the caller supplied, is not drawn.

#include <span>
#include <string_view>

#include "areas.hpp"
#include "return_code.hpp"

namespace svc {

ReturnCode SCR_SAVE_SCREEN(ScreenSaveArea& area);
ReturnCode SCR_RESTORE_SCREEN(const ScreenSaveArea& area);
ReturnCode SCR_CLEAR_SCREEN();
ReturnCode SCR_DISSOLVE_SCREEN();
ReturnCode SCR_HIGHLIGHT_SCREEN();
ReturnCode SCR_SCROLL_WINDOW_UP(Byte lines, Byte attribute, Byte top, Byte left, Byte bottom, Byte right);
ReturnCode SCR_SCROLL_WINDOW_DOWN(Byte lines, Byte attribute, Byte top, Byte left, Byte bottom, Byte right);
ReturnCode SCR_SHADOW_WINDOW(Byte top, Byte left, Byte width, Byte height);
ReturnCode SCR_DISPLAY_CHAR_A_NC(Byte character, Byte attribute, Byte page, Byte count);
// LENGTH cells from (ROW, COL), running on into the next rows.
ReturnCode SCR_DISPLAY_COLOR_STRING(Byte row, Byte col, Byte length, std::span<const Byte> chars,
                                    std::span<const Byte> attrs);
// HEIGHT rows of WIDTH cells (character, attribute) taken one after another from CELLS.
ReturnCode SCR_DISPLAY_WINDOW(Byte row, Byte col, Byte width, Byte height, std::span<const Byte> cells);

// Draws page PAGE (1 to 100) of a screen library file.  Hands back 0 when the
// page was drawn, 1 when the file cannot be opened, 2 when the file does not
// hold a whole, well-formed page of that number (nothing is drawn then).
inline constexpr ReturnCode sil_file_not_opened = 1;
inline constexpr ReturnCode sil_page_unreadable = 2;
ReturnCode SCR_DISPLAY_SIL_FILE(const FileName& file, Byte page);
// The same for a path of any length, for the system's own callers.
ReturnCode SCR_DISPLAY_SIL_FILE(std::string_view path, Byte page);

}  // namespace svc
