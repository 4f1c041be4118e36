#pragma once
// The screen of the terminal front end: turns what the PC shows (its visible
// text page, the cursor, the blink setting) into ANSI/ECMA-48 output that
// brings the terminal's screen up to date, writing only what changed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "pc/terminal/rendition.hpp"
#include "pc/video.hpp"

namespace pc::terminal {

enum class CursorStyle { hidden, underline, block };

// What the PC shows.
struct Frame {
    VideoPage cells{};              // the visible page: B000h in mode 7, B800h otherwise
    bool monochrome = false;        // mode 7: the monochrome adapter's attributes
    bool blink_enabled = true;
    CursorStyle cursor = CursorStyle::underline;
    std::uint8_t cursor_row = 0, cursor_column = 0;  // page 0's; off the screen it is hidden
};

// A snapshot of the video state.  The cursor's style follows its scan lines
// within the character cell: 14 lines high when bit 4 of the equipment word
// is set or in mode 7, else 8.  Start line bit 5, or a start below the end,
// hides it; a start in the lower half gives the underline, else the block.
Frame capture(const Video& video);

struct RendererOptions {
    bool truecolor = false;  // the exact PC colours as 24-bit RGB (COLORTERM=truecolor or 24bit)
};

class Renderer {
public:
    explicit Renderer(RendererOptions options = {});

    // The bytes that turn what the terminal shows into `frame`: the cells that
    // changed, then the cursor's position, shape and visibility where they
    // changed.  Addresses rows 1-25 and columns 1-80 of a terminal at least
    // that large.
    std::string render(const Frame& frame);

    // What the terminal shows is no longer known (start, resize, after the
    // front end wrote to it): the next render draws every cell and sets the
    // cursor afresh.
    void invalidate();

private:
    struct Position {
        int row, column;
        friend bool operator==(const Position&, const Position&) = default;
    };

    void move_to(std::string& out, Position target);
    void write_cell(std::string& out, Position where, const Look& look);

    RendererOptions options_;
    bool screen_known_ = false;
    std::array<Look, screen_rows * screen_columns> shown_{};  // what each cell shows
    VideoPage shown_bytes_{};                 // the frame those looks came from
    bool shown_monochrome_ = false;
    bool shown_blink_enabled_ = true;
    std::optional<Position> terminal_cursor_;   // where the next glyph lands
    std::optional<Rendition> pen_;              // the SGR state last set
    std::optional<CursorStyle> shape_;          // the DECSCUSR shape last set
    std::optional<bool> cursor_visible_;        // the DECTCEM state last set
};

}  // namespace pc::terminal
