#pragma once
// The screen of the terminal front end: turns what the PC shows (its visible
// text page, the cursor, the blink setting) into ANSI/ECMA-48 output that
// brings the terminal's screen up to date, writing only the cells whose
// look changed.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // The terminal erases (EL, ECH, ED, the rows a scroll brings in) in the
    // current background colour.  Only then are blanks erased rather than
    // written, and a scroll's new rows count as blank in its fill.
    bool erase_in_background = false;
};

// A scroll of whole rows of the visible page, as the video BIOS made it:
// rows top to bottom (0-based) moved by `lines` (up when positive, down when
// negative), the rows brought in blank in `fill_attribute`.
struct RowScroll {
    int top = 0, bottom = 0;
    int lines = 0;
    std::uint8_t fill_attribute = 0x07;
};

class Renderer {
public:
    explicit Renderer(RendererOptions options = {});

    // The bytes that turn what the terminal shows into `frame`: the cells
    // whose look changed (looks_alike), the cell under a visible cursor
    // where it holds anything else than video memory does, then the
    // cursor's position, shape and visibility where they changed.
    // Addresses rows 1-25 and columns 1-80 of a terminal at least that large.
    // Where the terminal can scroll too, the scrolls noted since the last
    // render are sent as scrolls of the terminal's rows (a scroll region,
    // then index or reverse index) when that takes fewer bytes.
    std::string render(const Frame& frame);

    // Video memory scrolled since the last render; kept for it.
    void scrolled(const RowScroll& scroll);

    // What the terminal shows is no longer known (start, resize, after the
    // front end wrote to it): the next render draws every cell and sets the
    // cursor afresh.
    void invalidate();

    // The bytes that clear the whole screen to blanks in `attribute`, where
    // the terminal erases in the background colour; the screen then counts
    // as drawn.  Elsewhere nothing, and the next render draws every cell.
    std::string clear_screen(std::uint8_t attribute);

private:
    struct Position {
        int row, column;
        friend bool operator==(const Position&, const Position&) = default;
    };

    static constexpr std::size_t most_scrolls_kept = 8;

    std::string draw(const Frame& frame, bool with_scrolls);
    void apply_scroll(std::string& out, const RowScroll& scroll, const Frame& frame);
    void draw_row(std::string& out, const Frame& frame, int row, bool same_rules);
    void move_to(std::string& out, Position target);
    void write_cell(std::string& out, Position where, const Look& look);
    void set_background(std::string& out, const Rendition& rendition);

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
    std::bitset<screen_rows> stale_rows_;       // rows a scroll brought in, in the terminal's own colours
    std::vector<RowScroll> scrolls_;            // since the last render
    bool scrolls_lost_ = false;                 // more than were kept
};

}  // namespace pc::terminal
