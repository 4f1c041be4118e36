// The screen renderer of the terminal front end: the exact bytes it writes
// for small changes, the PC colours in both palettes, blink, the monochrome
// attributes, the cursor, and a replay of its output through a small
// ECMA-48 terminal over many random frames, scrolls and erases among them.

#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "pc/bios.hpp"
#include "pc/cp437.hpp"
#include "pc/front_end.hpp"
#include "pc/machine.hpp"
#include "pc/terminal/renderer.hpp"
#include "pc/video.hpp"

namespace {

using pc::terminal::CursorStyle;
using pc::terminal::Frame;
using pc::terminal::Renderer;
using pc::terminal::RendererOptions;
using pc::terminal::RowScroll;

struct Colour {
    std::uint8_t red, green, blue;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// The PC's sixteen colours, in the PC's order.
constexpr Colour pc_colours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};
// The model terminal's sixteen ANSI colours, in ANSI order: a VGA-like
// palette, so that both of the renderer's palettes must give the PC colour.
constexpr Colour ansi_colours[16] = {
    {0x00, 0x00, 0x00}, {0xAA, 0x00, 0x00}, {0x00, 0xAA, 0x00}, {0xAA, 0x55, 0x00},
    {0x00, 0x00, 0xAA}, {0xAA, 0x00, 0xAA}, {0x00, 0xAA, 0xAA}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0xFF, 0x55, 0x55}, {0x55, 0xFF, 0x55}, {0xFF, 0xFF, 0x55},
    {0x55, 0x55, 0xFF}, {0xFF, 0x55, 0xFF}, {0x55, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};
constexpr std::uint8_t black = 0, grey = 7, dark_grey = 8, white = 15;

// One cell of a terminal's screen as a person sees it.
struct Appearance {
    char32_t glyph = 0;  // 0: nothing written there
    Colour foreground{}, background{};
    bool blink = false, underline = false;
    friend bool operator==(const Appearance&, const Appearance&) = default;
};

std::ostream& operator<<(std::ostream& out, const Appearance& a) {
    const auto colour = [&](const Colour& c) {
        out << static_cast<int>(c.red) << ',' << static_cast<int>(c.green) << ',' << static_cast<int>(c.blue);
    };
    out << "U+" << std::hex << static_cast<unsigned>(a.glyph) << std::dec << " fg ";
    colour(a.foreground);
    out << " bg ";
    colour(a.background);
    return out << (a.blink ? " blink" : "") << (a.underline ? " underline" : "");
}

// How the PC shows a cell: the colour adapter's attribute byte, or the
// monochrome adapter's.
Appearance pc_appearance(std::uint8_t character, std::uint8_t attribute, bool monochrome, bool blink_enabled) {
    const bool bit7 = (attribute & 0x80) != 0;
    const char32_t glyph = pc::cp437_to_unicode[character];
    if (!monochrome) {
        const int background = (attribute >> 4) & (blink_enabled ? 0x07 : 0x0F);
        return {glyph, pc_colours[attribute & 0x0F], pc_colours[background], blink_enabled && bit7, false};
    }
    const int kind = attribute & 0x77;
    if (kind == 0x00) return {U' ', pc_colours[black], pc_colours[black], false, false};
    const bool intense = (attribute & 0x08) != 0;
    const bool reverse = kind == 0x70;
    const std::uint8_t foreground = reverse ? (intense ? dark_grey : black) : (intense ? white : grey);
    std::uint8_t background = reverse ? grey : black;
    if (bit7 && !blink_enabled) background = reverse ? white : dark_grey;
    return {glyph, pc_colours[foreground], pc_colours[background], bit7 && blink_enabled, kind == 0x01};
}

// A cell as a person sees it: the blank and the no-break space draw
// nothing; not underlined, they show only the background, whatever the
// foreground and blink.
Appearance seen(Appearance a) {
    if (a.glyph == U'\u00A0') a.glyph = U' ';
    if (a.glyph == U' ' && !a.underline) {
        a.foreground = {};
        a.blink = false;
    }
    return a;
}

// The colour a terminal fills with where it does not erase in the current
// background: its own, unlike any PC colour.
constexpr Colour terminal_default{1, 2, 3};

// Just enough of an ECMA-48 terminal to replay what the renderer writes:
// CUP, CHA, CUF, SGR, DECSCUSR, DECTCEM, UTF-8 glyphs that advance the
// cursor, the erases EL (to the line's end), ECH and ED (the whole page),
// the scroll region DECSTBM, index and reverse index.  It erases, and fills
// the rows a scroll brings in, in the current background colour or in its
// own default.  It may have more rows than the PC's 25, as most terminal
// windows do; the renderer draws on the first 25.  Anything else, and
// anything that a real terminal would do differently from what the renderer
// counts on, is a fault.
class ModelTerminal {
public:
    explicit ModelTerminal(bool erases_in_background = false, int rows = 25)
        : rows_(rows), cells_(static_cast<std::size_t>(80 * rows)), erases_in_background_(erases_in_background) {
        scramble();
    }

    // A terminal whose state the renderer cannot know: nothing drawn, the
    // cursor somewhere in the middle, default colours, cursor state unknown.
    void scramble() {
        std::fill(cells_.begin(), cells_.end(), Appearance{});
        row_ = 12;
        column_ = 40;
        pending_wrap_ = false;
        reset_rendition();
        cursor_visible_.reset();
        cursor_shape_.reset();
        top_margin_ = 0;
        bottom_margin_ = rows_ - 1;
    }

    void feed(std::string_view bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == 0x1B) {
                i = control_sequence(bytes, i);
            } else if (byte < 0x20 || byte == 0x7F) {
                fault("control byte " + std::to_string(byte));
                ++i;
            } else {
                i = glyph(bytes, i);
            }
        }
    }

    const Appearance& cell(int row, int column) const { return cells_[row * 80 + column]; }
    int row() const { return row_; }
    int column() const { return column_; }
    bool pending_wrap() const { return pending_wrap_; }
    std::optional<bool> cursor_visible() const { return cursor_visible_; }
    std::optional<int> cursor_shape() const { return cursor_shape_; }
    int glyphs_written() const { return glyphs_written_; }
    int scrolls() const { return scrolls_; }
    int erases() const { return erases_; }
    const std::vector<std::string>& faults() const { return faults_; }

private:
    void fault(std::string what) { faults_.push_back(std::move(what)); }

    void reset_rendition() {
        foreground_.reset();
        background_.reset();
        blink_ = underline_ = false;
    }

    Appearance erased() const {
        if (!erases_in_background_) return {U' ', terminal_default, terminal_default, false, false};
        // In the pen's colours, neither blinking nor underlined.
        return {U' ', foreground_.value_or(terminal_default), background_.value_or(terminal_default), false, false};
    }

    void erase(int row, int from, int to) {
        for (int column = from; column <= to; ++column) cells_[row * 80 + column] = erased();
    }

    // The rows of the scroll region move up (or down) one, the row brought
    // in erased.
    void scroll_region(bool up) {
        if (up) {
            for (int row = top_margin_; row < bottom_margin_; ++row)
                std::copy_n(cells_.begin() + (row + 1) * 80, 80, cells_.begin() + row * 80);
            erase(bottom_margin_, 0, 79);
        } else {
            for (int row = bottom_margin_; row > top_margin_; --row)
                std::copy_n(cells_.begin() + (row - 1) * 80, 80, cells_.begin() + row * 80);
            erase(top_margin_, 0, 79);
        }
        ++scrolls_;
    }

    std::size_t control_sequence(std::string_view bytes, std::size_t i) {
        if (i + 1 < bytes.size() && (bytes[i + 1] == 'D' || bytes[i + 1] == 'M')) {
            // Index and reverse index: a scroll at the margin, else a move.
            const bool down = bytes[i + 1] == 'D';
            pending_wrap_ = false;
            if (down && row_ == bottom_margin_) scroll_region(true);
            else if (!down && row_ == top_margin_) scroll_region(false);
            else if (down && row_ < rows_ - 1) ++row_;
            else if (!down && row_ > 0) --row_;
            return i + 2;
        }
        if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
            fault("ESC not followed by [");
            return i + 1;
        }
        i += 2;
        bool private_marker = false;
        if (i < bytes.size() && bytes[i] == '?') {
            private_marker = true;
            ++i;
        }
        std::vector<int> parameters{0};
        for (; i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';'); ++i) {
            if (bytes[i] == ';') parameters.push_back(0);
            else parameters.back() = parameters.back() * 10 + (bytes[i] - '0');
        }
        std::string intermediates;
        for (; i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F; ++i) intermediates += bytes[i];
        if (i >= bytes.size()) {
            fault("control sequence cut short");
            return i;
        }
        const char final = bytes[i];
        const auto parameter = [&](std::size_t k) { return k < parameters.size() && parameters[k] != 0 ? parameters[k] : 1; };
        const std::string kind = (private_marker ? "?" : "") + intermediates + final;
        if (kind == "H") {
            move(parameter(0) - 1, parameter(1) - 1);
        } else if (kind == "G") {
            move(row_, parameter(0) - 1);
        } else if (kind == "C") {
            if (column_ + parameter(0) > 79) fault("CUF runs into the right margin");
            move(row_, std::min(column_ + parameter(0), 79));
        } else if (kind == "m") {
            select_graphic_rendition(parameters);
        } else if (kind == "K" && parameters == std::vector<int>{0}) {
            erase(row_, column_, 79);
            pending_wrap_ = false;
            ++erases_;
        } else if (kind == "X") {
            erase(row_, column_, std::min(79, column_ + parameter(0) - 1));
            pending_wrap_ = false;
            ++erases_;
        } else if (kind == "J" && parameters == std::vector<int>{2}) {
            for (int row = 0; row < rows_; ++row) erase(row, 0, 79);
            ++erases_;
        } else if (kind == "r") {
            const int top = parameter(0), bottom = parameters.size() > 1 && parameters[1] != 0 ? parameters[1] : rows_;
            if (top >= bottom || bottom > rows_) fault("a scroll region that is none");
            top_margin_ = top - 1;
            bottom_margin_ = bottom - 1;
            // Setting the region homes the cursor.
            move(0, 0);
        } else if (kind == " q") {
            cursor_shape_ = parameters[0];
        } else if (kind == "?h" && parameters == std::vector<int>{25}) {
            cursor_visible_ = true;
        } else if (kind == "?l" && parameters == std::vector<int>{25}) {
            cursor_visible_ = false;
        } else {
            fault("unexpected control sequence ending in " + kind);
        }
        return i + 1;
    }

    void move(int row, int column) {
        if (row < 0 || row > 24 || column < 0 || column > 79) {
            fault("cursor addressed off the 80 x 25 screen");
            return;
        }
        row_ = row;
        column_ = column;
        pending_wrap_ = false;
    }

    void select_graphic_rendition(const std::vector<int>& p) {
        for (std::size_t k = 0; k < p.size(); ++k) {
            const int code = p[k];
            if (code == 0) reset_rendition();
            else if (code == 4) underline_ = true;
            else if (code == 24) underline_ = false;
            else if (code == 5) blink_ = true;
            else if (code == 25) blink_ = false;
            else if (code >= 30 && code <= 37) foreground_ = ansi_colours[code - 30];
            else if (code >= 90 && code <= 97) foreground_ = ansi_colours[code - 90 + 8];
            else if (code >= 40 && code <= 47) background_ = ansi_colours[code - 40];
            else if (code >= 100 && code <= 107) background_ = ansi_colours[code - 100 + 8];
            else if ((code == 38 || code == 48) && k + 4 < p.size() && p[k + 1] == 2) {
                const Colour rgb{static_cast<std::uint8_t>(p[k + 2]), static_cast<std::uint8_t>(p[k + 3]),
                                 static_cast<std::uint8_t>(p[k + 4])};
                (code == 38 ? foreground_ : background_) = rgb;
                k += 4;
            } else {
                fault("unexpected SGR parameter " + std::to_string(code));
            }
        }
    }

    std::size_t glyph(std::string_view bytes, std::size_t i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > bytes.size()) {
            fault("bad UTF-8");
            return i + 1;
        }
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        put(code);
        return i + length;
    }

    void put(char32_t glyph) {
        if (pending_wrap_) {
            // A real terminal would wrap here, and at the bottom right scroll.
            fault(row_ == 24 ? "glyph after the bottom-right cell scrolls the screen"
                             : "glyph written after column 80 relies on autowrap");
            return;
        }
        if (!foreground_ || !background_) fault("glyph in the terminal's default colours");
        cells_[row_ * 80 + column_] = {glyph, foreground_.value_or(Colour{1, 2, 3}),
                                       background_.value_or(Colour{1, 2, 3}), blink_, underline_};
        ++glyphs_written_;
        if (column_ == 79) pending_wrap_ = true;
        else ++column_;
    }

    int rows_;
    std::vector<Appearance> cells_;
    int row_ = 0, column_ = 0;
    bool pending_wrap_ = false;
    std::optional<Colour> foreground_, background_;
    bool blink_ = false, underline_ = false;
    std::optional<bool> cursor_visible_;
    std::optional<int> cursor_shape_;
    int glyphs_written_ = 0;
    bool erases_in_background_;
    int top_margin_ = 0, bottom_margin_ = 0;
    int scrolls_ = 0, erases_ = 0;
    std::vector<std::string> faults_;
};

// Every cell and the cursor of the model terminal against the frame.  The
// cursor is drawn from the colours of the cell under it, so that cell must
// be exactly the PC's, where a blank elsewhere need only look the same.
void expect_terminal_shows(const ModelTerminal& terminal, const Frame& frame, const std::string& context) {
    for (const auto& f : terminal.faults()) ADD_FAILURE() << context << ": " << f;
    int wrong = 0;
    for (int row = 0; row < 25 && wrong < 5; ++row) {
        for (int column = 0; column < 80 && wrong < 5; ++column) {
            const int at = (row * 80 + column) * 2;
            const Appearance want = pc_appearance(frame.cells[at], frame.cells[at + 1], frame.monochrome, frame.blink_enabled);
            if (seen(terminal.cell(row, column)) != seen(want)) {
                ++wrong;
                ADD_FAILURE() << context << ": cell " << row << ',' << column << " shows "
                              << terminal.cell(row, column) << ", want " << want;
            }
        }
    }
    const bool shows = frame.cursor != CursorStyle::hidden && frame.cursor_row < 25 && frame.cursor_column < 80;
    EXPECT_EQ(terminal.cursor_visible(), std::optional<bool>(shows)) << context;
    if (shows) {
        EXPECT_EQ(terminal.row(), frame.cursor_row) << context;
        EXPECT_EQ(terminal.column(), frame.cursor_column) << context;
        EXPECT_FALSE(terminal.pending_wrap()) << context;
        EXPECT_EQ(terminal.cursor_shape(), std::optional<int>(frame.cursor == CursorStyle::block ? 1 : 3)) << context;
        const int at = (frame.cursor_row * 80 + frame.cursor_column) * 2;
        EXPECT_EQ(terminal.cell(frame.cursor_row, frame.cursor_column),
                  pc_appearance(frame.cells[at], frame.cells[at + 1], frame.monochrome, frame.blink_enabled))
            << context << ": the cell under the cursor";
    }
}

Frame blank_frame(std::uint8_t attribute = 0x07) {
    Frame frame;
    for (std::size_t i = 0; i < frame.cells.size(); i += 2) {
        frame.cells[i] = ' ';
        frame.cells[i + 1] = attribute;
    }
    return frame;
}

void put(Frame& frame, int row, int column, std::string_view text, std::uint8_t attribute) {
    for (const char c : text) {
        frame.cells[(row * 80 + column) * 2] = static_cast<std::uint8_t>(c);
        frame.cells[(row * 80 + column) * 2 + 1] = attribute;
        ++column;
    }
}

// The SGR sequences in the output, their parameters only.
std::vector<std::string> sgr_parameters(std::string_view out) {
    std::vector<std::string> found;
    for (std::size_t at = out.find("\x1b["); at != std::string_view::npos; at = out.find("\x1b[", at + 2)) {
        const std::size_t end = out.find_first_not_of("0123456789;", at + 2);
        if (end != std::string_view::npos && out[end] == 'm') found.emplace_back(out.substr(at + 2, end - at - 2));
    }
    return found;
}

// ---------------------------------------------------------------------------
// Exact bytes: from a blank screen in 07h already drawn, with the underline
// cursor shown at the top left, to the changed frame.

struct ChangeCase {
    const char* name;
    std::function<void(Frame&)> change;
    std::string_view bytes;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

// "the cell under the cursor, then back" as TheCellUnderTheCursorThenBack.
std::string test_name(std::string_view words) {
    std::string name;
    bool word_start = true;
    for (const char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            word_start = false;
        } else {
            word_start = true;
        }
    }
    return name;
}

class RendererChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(RendererChange, WritesExactlyTheseBytes) {
    Renderer renderer;
    Frame frame = blank_frame();
    renderer.render(frame);
    GetParam().change(frame);
    EXPECT_EQ(renderer.render(frame), GetParam().bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Screens, RendererChange, ::testing::Values(
    ChangeCase{"nothing changed", [](Frame&) {}, ""},
    ChangeCase{"a NUL cell looks like a blank", [](Frame& f) { f.cells[0] = 0x00; }, ""},
    ChangeCase{"typing at the cursor: the glyph, and the cursor is where it should be",
               [](Frame& f) { put(f, 0, 0, "A", 0x07); f.cursor_column = 1; }, "A"},
    ChangeCase{"the cell under the cursor, then back",
               [](Frame& f) { put(f, 0, 0, "A", 0x07); }, "A\x1b[H"},
    ChangeCase{"one cell elsewhere in new colours",
               [](Frame& f) { put(f, 10, 20, "Q", 0x1E); }, "\x1b[11;21H\x1b[93;44mQ\x1b[H"},
    ChangeCase{"a run in one row needs one CUP",
               [](Frame& f) { put(f, 3, 0, "ABC", 0x07); }, "\x1b[4HABC\x1b[H"},
    ChangeCase{"a one-cell gap in the same pen is written again",
               [](Frame& f) { put(f, 3, 0, "A", 0x07); put(f, 3, 2, "B", 0x07); }, "\x1b[4HA B\x1b[H"},
    ChangeCase{"a gap of blanks in another foreground is written again as blanks",
               [](Frame& f) { put(f, 3, 0, "A", 0x0F); put(f, 3, 2, "B", 0x0F); }, "\x1b[4H\x1b[97mA B\x1b[H"},
    ChangeCase{"a long gap along the row: CHA",
               [](Frame& f) { put(f, 3, 0, "A", 0x07); put(f, 3, 40, "B", 0x07); }, "\x1b[4HA\x1b[41GB\x1b[H"},
    ChangeCase{"a gap in another pen: CUF where shorter than CHA",
               [](Frame& f) { put(f, 3, 10, "A", 0x1F); put(f, 3, 15, "B", 0x1F); },
               "\x1b[4;11H\x1b[97;44mA\x1b[4CB\x1b[H"},
    ChangeCase{"the next row: CUP",
               [](Frame& f) { put(f, 3, 0, "A", 0x07); put(f, 4, 0, "B", 0x07); }, "\x1b[4HA\x1b[5HB\x1b[H"},
    ChangeCase{"after column 80 the cursor is addressed again",
               [](Frame& f) { put(f, 5, 79, "A", 0x07); put(f, 6, 0, "B", 0x07); }, "\x1b[6;80HA\x1b[7HB\x1b[H"},
    ChangeCase{"the bottom-right cell",
               [](Frame& f) { put(f, 24, 79, "Z", 0x07); }, "\x1b[25;80HZ\x1b[H"},
    ChangeCase{"the bottom-right cell under the cursor",
               [](Frame& f) { put(f, 24, 79, "Z", 0x07); f.cursor_row = 24; f.cursor_column = 79; },
               "\x1b[25;80HZ\x1b[25;80H"},
    ChangeCase{"a control byte as its glyph",
               [](Frame& f) { f.cells[0] = 0x01; }, "\xE2\x98\xBA\x1b[H"},
    ChangeCase{"bit 7 blinks while blinking is enabled",
               [](Frame& f) { put(f, 0, 0, "A", 0x87); }, "\x1b[5mA\x1b[H"},
    ChangeCase{"bit 7 brightens the background while blinking is disabled",
               [](Frame& f) { f.blink_enabled = false; put(f, 0, 0, "A", 0x87); }, "\x1b[100mA\x1b[H"},
    ChangeCase{"the blink switched off again",
               [](Frame& f) { put(f, 0, 0, "A", 0x87); put(f, 0, 1, "B", 0x07); }, "\x1b[5mA\x1b[25mB\x1b[H"},
    ChangeCase{"monochrome 70h is reverse video",
               [](Frame& f) { f.monochrome = true; put(f, 0, 0, "A", 0x70); }, "\x1b[30;47mA\x1b[H"},
    ChangeCase{"monochrome 01h is underlined",
               [](Frame& f) { f.monochrome = true; put(f, 0, 0, "A", 0x01); }, "\x1b[4mA\x1b[H"},
    ChangeCase{"monochrome 09h is bright and underlined",
               [](Frame& f) { f.monochrome = true; put(f, 0, 0, "A", 0x09); }, "\x1b[4;97mA\x1b[H"},
    ChangeCase{"monochrome 1Fh is bright white on black",
               [](Frame& f) { f.monochrome = true; put(f, 0, 0, "A", 0x1F); }, "\x1b[97mA\x1b[H"},
    ChangeCase{"monochrome 00h shows nothing: over a blank nothing goes out",
               [](Frame& f) { f.monochrome = true; put(f, 0, 1, "A", 0x00); }, ""},
    ChangeCase{"monochrome 88h shows nothing: over a blank nothing goes out",
               [](Frame& f) { f.monochrome = true; put(f, 0, 1, "A", 0x88); }, ""},
    ChangeCase{"a reset where it is shorter than switching blink and underline off",
               [](Frame& f) { f.monochrome = true; put(f, 0, 0, "A", 0x81); put(f, 0, 1, "B", 0x70); },
               "\x1b[4;5mA\x1b[0;30;47mB\x1b[H"},
    ChangeCase{"the cursor moved", [](Frame& f) { f.cursor_row = 3; f.cursor_column = 4; }, "\x1b[4;5H"},
    ChangeCase{"the cursor as a block", [](Frame& f) { f.cursor = CursorStyle::block; }, "\x1b[1 q"},
    ChangeCase{"the cursor hidden", [](Frame& f) { f.cursor = CursorStyle::hidden; }, "\x1b[?25l"},
    ChangeCase{"the cursor off the screen is hidden", [](Frame& f) { f.cursor_row = 25; }, "\x1b[?25l"},
    ChangeCase{"the cursor hidden before the cells are drawn",
               [](Frame& f) { f.cursor = CursorStyle::hidden; put(f, 2, 0, "A", 0x07); }, "\x1b[?25l\x1b[3HA"}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return test_name(info.param.name); });
// clang-format on

// ---------------------------------------------------------------------------
// What a person sees: one cell of a drawn screen changes, and it goes out
// where its look changed, and only there.  A blank (20h, 00h, FFh) shows
// only its background and, on the monochrome adapter, an underline in its
// foreground, blinking or not; a glyph shows everything.

struct Cell {
    std::uint8_t character, attribute;
};

struct SightCase {
    const char* name;
    bool monochrome = false;
    bool blink_enabled = true;
    Cell before, after;
    bool goes_out;
};

void PrintTo(const SightCase& c, std::ostream* out) { *out << c.name; }

class RendererSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(RendererSight, ACellGoesOutWhereItsLookChanges) {
    const SightCase& c = GetParam();
    const auto set = [](Frame& frame, const Cell& cell) {
        frame.cells[(5 * 80 + 10) * 2] = cell.character;
        frame.cells[(5 * 80 + 10) * 2 + 1] = cell.attribute;
    };
    for (const bool erases : {false, true}) {
        const std::string mode = erases ? "erasing" : "blanks";
        Renderer renderer(RendererOptions{.erase_in_background = erases});
        ModelTerminal terminal(erases);
        Frame frame = blank_frame();
        frame.monochrome = c.monochrome;
        frame.blink_enabled = c.blink_enabled;
        put(frame, 5, 9, "[", 0x07);
        put(frame, 5, 11, "]", 0x07);
        set(frame, c.before);
        terminal.feed(renderer.render(frame));
        set(frame, c.after);
        const std::string out = renderer.render(frame);
        terminal.feed(out);
        expect_terminal_shows(terminal, frame, mode);
        EXPECT_EQ(!out.empty(), c.goes_out) << mode << ": " << ::testing::PrintToString(out);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Looks, RendererSight, ::testing::Values(
    SightCase{.name = "a blank in another foreground", .before = {' ', 0x07}, .after = {' ', 0x0E}, .goes_out = false},
    SightCase{.name = "a blank that blinks", .before = {' ', 0x07}, .after = {' ', 0x87}, .goes_out = false},
    SightCase{.name = "NUL and FFh for a blank, in another foreground",
              .before = {0x00, 0x07}, .after = {0xFF, 0x0F}, .goes_out = false},
    SightCase{.name = "FFh for NUL", .before = {0x00, 0x17}, .after = {0xFF, 0x17}, .goes_out = false},
    SightCase{.name = "a blank in another background", .before = {' ', 0x07}, .after = {' ', 0x17}, .goes_out = true},
    SightCase{.name = "FFh in another background", .before = {0xFF, 0x07}, .after = {0xFF, 0x47}, .goes_out = true},
    SightCase{.name = "a blank whose bit 7 brightens its background", .blink_enabled = false,
              .before = {' ', 0x07}, .after = {' ', 0x87}, .goes_out = true},
    SightCase{.name = "a glyph in another foreground", .before = {'A', 0x07}, .after = {'A', 0x0F}, .goes_out = true},
    SightCase{.name = "a glyph that blinks", .before = {'A', 0x07}, .after = {'A', 0x87}, .goes_out = true},
    SightCase{.name = "a glyph that becomes a blank", .before = {'A', 0x07}, .after = {' ', 0x07}, .goes_out = true},
    SightCase{.name = "a blank that becomes the full block", .before = {' ', 0x07}, .after = {0xDB, 0x07}, .goes_out = true},
    SightCase{.name = "monochrome: a blank turned intense", .monochrome = true,
              .before = {' ', 0x07}, .after = {' ', 0x0F}, .goes_out = false},
    SightCase{.name = "monochrome: a blank in an attribute that shows nothing", .monochrome = true,
              .before = {' ', 0x07}, .after = {' ', 0x00}, .goes_out = false},
    SightCase{.name = "monochrome: a blank underlined", .monochrome = true,
              .before = {' ', 0x07}, .after = {' ', 0x01}, .goes_out = true},
    SightCase{.name = "monochrome: an underlined blank turned intense", .monochrome = true,
              .before = {' ', 0x01}, .after = {' ', 0x09}, .goes_out = true},
    SightCase{.name = "monochrome: an underlined blank that blinks", .monochrome = true,
              .before = {0xFF, 0x01}, .after = {0xFF, 0x81}, .goes_out = true},
    SightCase{.name = "monochrome: an underline taken off a blank", .monochrome = true,
              .before = {' ', 0x01}, .after = {' ', 0x07}, .goes_out = true},
    SightCase{.name = "monochrome: a blank in reverse video", .monochrome = true,
              .before = {' ', 0x07}, .after = {' ', 0x70}, .goes_out = true},
    SightCase{.name = "monochrome: a glyph in an attribute that shows nothing", .monochrome = true,
              .before = {'A', 0x07}, .after = {'A', 0x00}, .goes_out = true}),
    [](const ::testing::TestParamInfo<SightCase>& info) { return test_name(info.param.name); });
// clang-format on

// ---------------------------------------------------------------------------
// The colours: each of the sixteen as foreground and as background (bright
// backgrounds with blinking disabled), in both palettes.

struct ColourCase {
    int pc;
    int ansi_foreground, ansi_background;
    const char* rgb;
};

constexpr ColourCase colour_cases[] = {
    {0, 30, 40, "0;0;0"},        {1, 34, 44, "0;0;170"},      {2, 32, 42, "0;170;0"},
    {3, 36, 46, "0;170;170"},    {4, 31, 41, "170;0;0"},      {5, 35, 45, "170;0;170"},
    {6, 33, 43, "170;85;0"},     {7, 37, 47, "170;170;170"},  {8, 90, 100, "85;85;85"},
    {9, 94, 104, "85;85;255"},   {10, 92, 102, "85;255;85"},  {11, 96, 106, "85;255;255"},
    {12, 91, 101, "255;85;85"},  {13, 95, 105, "255;85;255"}, {14, 93, 103, "255;255;85"},
    {15, 97, 107, "255;255;255"},
};

// The one SGR of a fresh renderer drawing a screen in one attribute.
std::vector<std::string> sgr_of_screen(std::uint8_t attribute, bool blink_enabled, bool truecolor) {
    Frame frame = blank_frame(attribute);
    frame.blink_enabled = blink_enabled;
    Renderer renderer(RendererOptions{truecolor});
    return sgr_parameters(renderer.render(frame));
}

TEST(RendererColours, SixteenForegroundsInPcOrder) {
    for (const auto& c : colour_cases) {
        const auto attribute = static_cast<std::uint8_t>(c.pc);
        EXPECT_EQ(sgr_of_screen(attribute, true, false),
                  std::vector<std::string>{"0;" + std::to_string(c.ansi_foreground) + ";40"}) << "colour " << c.pc;
        EXPECT_EQ(sgr_of_screen(attribute, true, true),
                  std::vector<std::string>{std::string("0;38;2;") + c.rgb + ";48;2;0;0;0"}) << "colour " << c.pc;
    }
}

TEST(RendererColours, SixteenBackgroundsInPcOrder) {
    for (const auto& c : colour_cases) {
        const auto attribute = static_cast<std::uint8_t>(c.pc << 4 | 0x07);
        EXPECT_EQ(sgr_of_screen(attribute, false, false),
                  std::vector<std::string>{"0;37;" + std::to_string(c.ansi_background)}) << "colour " << c.pc;
        EXPECT_EQ(sgr_of_screen(attribute, false, true),
                  std::vector<std::string>{std::string("0;38;2;170;170;170;48;2;") + c.rgb}) << "colour " << c.pc;
    }
}

TEST(RendererColours, Bit7BlinksOnADarkBackgroundWhileBlinkingIsEnabled) {
    EXPECT_EQ(sgr_of_screen(0xCE, true, false), std::vector<std::string>{"0;5;93;41"});
    EXPECT_EQ(sgr_of_screen(0xCE, true, true),
              std::vector<std::string>{"0;5;38;2;255;255;85;48;2;170;0;0"});
    EXPECT_EQ(sgr_of_screen(0xCE, false, false), std::vector<std::string>{"0;93;101"});
}

// Turning blinking on or off changes the look of the bit-7 cells only.
TEST(RendererColours, SwitchingBlinkRedrawsTheBit7CellsOnly) {
    for (const bool monochrome : {false, true}) {
        Frame frame = blank_frame();
        frame.monochrome = monochrome;
        put(frame, 4, 10, "HELLO", 0x1F);
        put(frame, 4, 20, "BLINK", 0xF0);
        put(frame, 9, 0, "IT", 0x87);
        Renderer renderer;
        ModelTerminal terminal;
        terminal.feed(renderer.render(frame));
        for (const bool blink : {false, true}) {
            frame.blink_enabled = blink;
            const int before = terminal.glyphs_written();
            terminal.feed(renderer.render(frame));
            EXPECT_EQ(terminal.glyphs_written() - before, 7) << (monochrome ? "monochrome" : "colour");
            expect_terminal_shows(terminal, frame, monochrome ? "monochrome" : "colour");
        }
    }
}

// ---------------------------------------------------------------------------
// Whole screens.

TEST(RendererScreen, FirstRenderDrawsEveryCellRowByRow) {
    std::string want = "\x1b[H\x1b[0;37;40m";
    for (int row = 1; row <= 25; ++row) {
        if (row > 1) want += "\x1b[" + std::to_string(row) + "H";
        want += std::string(80, ' ');
    }
    want += "\x1b[H\x1b[3 q\x1b[?25h";
    Renderer renderer;
    EXPECT_EQ(renderer.render(blank_frame()), want);
}

TEST(RendererScreen, InvalidateRedrawsAsIfFresh) {
    Frame frame = blank_frame(0x1E);
    put(frame, 0, 0, "ROW ONE", 0x4F);
    put(frame, 24, 72, "BOTTOM \x01", 0x87);
    frame.cursor = CursorStyle::block;
    frame.cursor_row = 7;
    frame.cursor_column = 9;

    Renderer renderer;
    const std::string first = renderer.render(frame);
    ASSERT_EQ(renderer.render(frame), "");
    renderer.invalidate();
    const std::string again = renderer.render(frame);
    EXPECT_EQ(again, first);

    ModelTerminal terminal;
    terminal.feed(again);
    EXPECT_EQ(terminal.glyphs_written(), 2000);
    expect_terminal_shows(terminal, frame, "after invalidate");
}

TEST(RendererScreen, AllCodesShowAsTheirGlyphs) {
    Frame frame = blank_frame();
    for (int code = 0; code < 256; ++code) frame.cells[code * 2] = static_cast<std::uint8_t>(code);
    Renderer renderer;
    const std::string out = renderer.render(frame);
    ModelTerminal terminal;
    terminal.feed(out);  // faults on any raw control byte
    expect_terminal_shows(terminal, frame, "codes 00h-FFh");
    EXPECT_EQ(terminal.cell(0, 0).glyph, U' ');
    EXPECT_EQ(terminal.cell(0, 0x1B).glyph, U'\u2190');
    EXPECT_EQ(terminal.cell(1, 0x7F - 80).glyph, U'\u2302');
    EXPECT_EQ(terminal.cell(3, 0xFF - 240).glyph, U'\u00A0');
}

// ---------------------------------------------------------------------------
// The cursor through a run of frames on one renderer.

TEST(RendererCursor, ShapeVisibilityAndPlaceOnlyWhenTheyChange) {
    struct Step {
        const char* name;
        std::function<void(Frame&)> change;
        std::string_view bytes;
    };
    const Step steps[] = {
        {"hidden", [](Frame& f) { f.cursor = CursorStyle::hidden; }, "\x1b[?25l"},
        {"a cell drawn while hidden leaves the cursor be", [](Frame& f) { put(f, 0, 0, "A", 0x07); }, "A"},
        {"shown again where it belongs", [](Frame& f) { f.cursor = CursorStyle::underline; }, "\x1b[H\x1b[?25h"},
        {"as a block", [](Frame& f) { f.cursor = CursorStyle::block; }, "\x1b[1 q"},
        {"moved and underlined", [](Frame& f) { f.cursor = CursorStyle::underline; f.cursor_row = 24; f.cursor_column = 79; },
         "\x1b[25;80H\x1b[3 q"},
        {"unchanged", [](Frame&) {}, ""},
        {"off the screen", [](Frame& f) { f.cursor_column = 80; }, "\x1b[?25l"},
        {"back along its row, in the same shape", [](Frame& f) { f.cursor_column = 0; }, "\x1b[G\x1b[?25h"},
    };
    Renderer renderer;
    Frame frame = blank_frame();
    renderer.render(frame);
    for (const auto& step : steps) {
        step.change(frame);
        EXPECT_EQ(renderer.render(frame), step.bytes) << step.name;
    }
}

// The terminal draws the cursor from the colours of the cell under it, the
// PC in the cell's foreground.  A blank that changed only its foreground is
// left as it was, but not under a visible cursor: there it goes out, at
// once or when the cursor comes to it.  Under a hidden cursor neither.  In
// both erase modes.
TEST(RendererCursor, TheCellUnderAVisibleCursorIsExactlyVideoMemorys) {
    struct Step {
        const char* name;
        std::function<void(Frame&)> change;
        std::string_view bytes;  // in both erase modes
    };
    const Step steps[] = {
        {"a blank under the cursor in another foreground goes out",
         [](Frame& f) { put(f, 0, 0, " ", 0x0E); }, "\x1b[93m \x1b[H"},
        {"a blank elsewhere in another foreground is left", [](Frame& f) { put(f, 3, 4, " ", 0x0C); }, ""},
        {"the cursor moved onto that blank writes it",
         [](Frame& f) { f.cursor_row = 3; f.cursor_column = 4; }, "\x1b[4;5H\x1b[91m \x1b[5G"},
        {"the cursor moved onto a blank as first drawn (or erased) is only moved",
         [](Frame& f) { f.cursor_row = 10; f.cursor_column = 10; }, "\x1b[11;11H"},
        {"hidden, a blank under it in another foreground is left",
         [](Frame& f) { f.cursor = CursorStyle::hidden; put(f, 10, 10, " ", 0x0A); put(f, 6, 7, " ", 0x0A); },
         "\x1b[?25l"},
        {"hidden, moved onto a blank left earlier", [](Frame& f) { f.cursor_row = 6; f.cursor_column = 7; }, ""},
        {"shown again on it, the blank is written", [](Frame& f) { f.cursor = CursorStyle::underline; },
         "\x1b[7;8H\x1b[92m \x1b[8G\x1b[?25h"},
    };
    for (const bool erases : {false, true}) {
        const std::string mode = erases ? "erasing" : "blanks";
        Renderer renderer(RendererOptions{.erase_in_background = erases});
        ModelTerminal terminal(erases);
        Frame frame = blank_frame();
        terminal.feed(renderer.render(frame));
        for (const auto& step : steps) {
            step.change(frame);
            const std::string out = renderer.render(frame);
            terminal.feed(out);
            EXPECT_EQ(out, step.bytes) << mode << ": " << step.name;
            expect_terminal_shows(terminal, frame, mode + ": " + step.name);
        }
    }
}

// ---------------------------------------------------------------------------
// capture(): the visible segment and the cursor style from the scan lines.

TEST(RendererCapture, TakesTheVisibleSegmentAndPageZerosCursor) {
    pc::Video video;
    video.segment(pc::colour_segment)[0] = 'C';
    video.segment(pc::monochrome_segment)[0] = 'M';
    video.cursor[0] = {5, 6};
    video.cursor[1] = {7, 8};
    video.blink_enabled = false;

    Frame frame = pc::terminal::capture(video);
    EXPECT_EQ(frame.cells[0], 'C');
    EXPECT_FALSE(frame.monochrome);
    EXPECT_FALSE(frame.blink_enabled);
    EXPECT_EQ(frame.cursor_row, 5);
    EXPECT_EQ(frame.cursor_column, 6);

    video.mode = pc::monochrome_mode;
    frame = pc::terminal::capture(video);
    EXPECT_EQ(frame.cells[0], 'M');
    EXPECT_TRUE(frame.monochrome);
}

TEST(RendererCapture, CursorStyleFromTheScanLines) {
    struct Case {
        std::uint8_t mode;
        std::uint16_t equipment;
        std::uint8_t start, end;
        CursorStyle style;
    };
    const Case cases[] = {
        {3, 0x0021, 0x06, 0x07, CursorStyle::underline},  // colour underline
        {3, 0x0021, 0x01, 0x07, CursorStyle::block},      // colour block
        {7, 0x0031, 0x0B, 0x0C, CursorStyle::underline},  // monochrome underline
        {7, 0x0031, 0x01, 0x0C, CursorStyle::block},      // monochrome block
        {3, 0x0011, 0x06, 0x0C, CursorStyle::block},      // 14-line cell by the equipment word
        {7, 0x0021, 0x06, 0x0C, CursorStyle::block},      // 14-line cell in mode 7
        {3, 0x0021, 0x04, 0x07, CursorStyle::underline},  // the lower half of 8 lines
        {3, 0x0021, 0x03, 0x07, CursorStyle::block},
        {3, 0x0021, 0x20, 0x0F, CursorStyle::hidden},     // what the cursor-off routine sets
        {3, 0x0021, 0x26, 0x07, CursorStyle::hidden},     // bit 5 hides whatever the lines
        {3, 0x0021, 0x07, 0x06, CursorStyle::hidden},     // start below the end
        {3, 0x0021, 0x46, 0x07, CursorStyle::underline},  // bits 6-7 play no part
    };
    for (const auto& c : cases) {
        pc::Video video;
        video.mode = c.mode;
        video.equipment_word = c.equipment;
        video.cursor_start_line = c.start;
        video.cursor_end_line = c.end;
        EXPECT_EQ(pc::terminal::capture(video).cursor, c.style)
            << "mode " << int(c.mode) << " equipment " << c.equipment << " lines " << int(c.start) << '-' << int(c.end);
    }
}

// ---------------------------------------------------------------------------
// Random frames and random changes between them, replayed through the model
// terminal: after every render the terminal must show the frame exactly.
// In both palettes, on a terminal that erases in the background colour and
// on one that does not.

class RendererReplay : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(RendererReplay, TerminalShowsEveryFrame) {
    const auto [truecolor, erases] = GetParam();
    std::mt19937 random(20240611u + truecolor + 2u * erases);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The attributes with rules of their own come up often.
    constexpr std::uint8_t special[] = {0x00, 0x08, 0x80, 0x88, 0x70, 0x78, 0xF0, 0x01, 0x09, 0x81, 0x07, 0x0F};
    const auto attribute = [&] {
        return below(3) == 0 ? special[below(static_cast<int>(std::size(special)))] : static_cast<std::uint8_t>(below(256));
    };
    // The glyphs that draw nothing come up often, so that blanks change in
    // ways that show and ways that do not.
    constexpr std::uint8_t blanks[] = {' ', 0x00, 0xFF};
    const auto character = [&] {
        if (below(4) == 0) return static_cast<std::uint8_t>(below(256));
        if (below(3) == 0) return blanks[below(3)];
        return static_cast<std::uint8_t>('A' + below(4));
    };

    Renderer renderer(RendererOptions{.truecolor = truecolor, .erase_in_background = erases});
    ModelTerminal terminal(erases);
    Frame frame = blank_frame();
    for (int step = 0; step < 400; ++step) {
        const int what = below(100);
        if (what < 45) {
            // A few cells, in a few attributes, so that gaps and runs come up.
            const std::uint8_t a = attribute();
            for (int n = 1 + below(20); n > 0; --n) {
                const int cell = below(2000);
                frame.cells[cell * 2] = character();
                frame.cells[cell * 2 + 1] = below(2) ? a : attribute();
            }
        } else if (what < 60) {
            // A window.
            const int top = below(25), left = below(80);
            const int bottom = top + below(25 - top), right = left + below(80 - left);
            const std::uint8_t a = attribute(), c = character();
            for (int row = top; row <= bottom; ++row)
                for (int column = left; column <= right; ++column) put(frame, row, column, std::string(1, char(c)), a);
        } else if (what < 64) {
            for (std::size_t i = 0; i < frame.cells.size(); i += 2) {
                frame.cells[i] = character();
                frame.cells[i + 1] = attribute();
            }
        } else if (what < 69) {
            frame.blink_enabled = !frame.blink_enabled;
        } else if (what < 73) {
            frame.monochrome = !frame.monochrome;
        } else if (what < 88) {
            frame.cursor = static_cast<CursorStyle>(below(3));
            frame.cursor_row = static_cast<std::uint8_t>(below(27));
            frame.cursor_column = static_cast<std::uint8_t>(below(82));
        } else if (what < 91) {
            renderer.invalidate();
            terminal.scramble();
        }
        terminal.feed(renderer.render(frame));
        expect_terminal_shows(terminal, frame, "step " + std::to_string(step));
        if (HasFailure()) break;
        EXPECT_EQ(renderer.render(frame), "") << "step " << step << ": a second render of the same frame";
    }
    // The replay went through the ways it is about.
    if (erases) EXPECT_GT(terminal.erases(), 100);
    else EXPECT_EQ(terminal.erases(), 0);
}

INSTANTIATE_TEST_SUITE_P(PalettesAndEraseModes, RendererReplay,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "truecolor" : "ansi16") +
                                    (std::get<1>(info.param) ? "_erasing" : "_blanks");
                         });

// ---------------------------------------------------------------------------
// Scrolls and erases.  The video BIOS scrolls video memory and tells the
// renderer; random scrolls, windows and writes go through the model
// terminal, which must show video memory after every frame, in both erase
// modes.

// Hands the BIOS's scrolls to the renderer, as the terminal front end does.
class ScrollsToRenderer final : public pc::FrontEnd {
public:
    explicit ScrollsToRenderer(Renderer& renderer) : renderer_(renderer) {}
    void wait_for_key() override {}
    void poll_input() override {}
    void rows_scrolled(int top, int bottom, int lines, std::uint8_t fill_attribute) override {
        renderer_.scrolled({top, bottom, lines, fill_attribute});
    }

private:
    Renderer& renderer_;
};

// The machine's video for the life of the object, its scrolls told to the renderer.
class ScrollingVideo {
public:
    explicit ScrollingVideo(Renderer& renderer) {
        pc::machine().reset();
        pc::machine().attach(std::make_unique<ScrollsToRenderer>(renderer));
    }
    ~ScrollingVideo() { pc::machine().attach(nullptr); }
    ScrollingVideo(const ScrollingVideo&) = delete;
    ScrollingVideo& operator=(const ScrollingVideo&) = delete;

    static Frame frame() { return pc::terminal::capture(pc::machine().video); }
    static void put(int row, int column, std::string_view text, std::uint8_t attribute) {
        auto page = pc::machine().video.segment(pc::machine().video.active_segment());
        for (const char c : text) {
            page[static_cast<std::size_t>((row * 80 + column) * 2)] = static_cast<std::uint8_t>(c);
            page[static_cast<std::size_t>((row * 80 + column) * 2 + 1)] = attribute;
            ++column;
        }
    }
};

// The painter's view: rows 0-20 of distinct text, scrolled up one row and
// the new bottom row written.  The terminal scrolls its rows too; only the
// new row is drawn, over erased cells or over blanks written.
TEST(RendererScroll, AOneRowScrollOfTheViewSendsTheScrollAndTheNewRow) {
    for (const bool erases : {true, false}) {
        Renderer renderer(RendererOptions{.erase_in_background = erases});
        ScrollingVideo video(renderer);
        for (int row = 0; row <= 20; ++row) ScrollingVideo::put(row, 0, std::string(20, char('A' + row)), 0x07);
        renderer.render(ScrollingVideo::frame());
        pc::bios::scroll_up(1, 0x07, 0, 0, 20, 79);
        ScrollingVideo::put(20, 0, "NEW", 0x07);
        const std::string scroll = "\x1b[1;21r\x1b[21H\x1b" "D\x1b[r";
        EXPECT_EQ(renderer.render(ScrollingVideo::frame()),
                  scroll + "\x1b[21HNEW" + (erases ? "" : std::string(77, ' ')) + "\x1b[H")
            << (erases ? "erasing" : "blanks");
    }
}

TEST(RendererScroll, ADownwardScrollUsesReverseIndexAtTheTop) {
    Renderer renderer(RendererOptions{.erase_in_background = true});
    ScrollingVideo video(renderer);
    for (int row = 0; row <= 20; ++row) ScrollingVideo::put(row, 0, std::string(20, char('A' + row)), 0x07);
    renderer.render(ScrollingVideo::frame());
    pc::bios::scroll_down(2, 0x07, 3, 0, 20, 79);
    EXPECT_EQ(renderer.render(ScrollingVideo::frame()), "\x1b[4;21r\x1b[4H\x1bM\x1bM\x1b[r\x1b[H");
}

// A scroll of all 25 rows in a taller terminal window: only the PC's rows
// move, the terminal's own below them stay.
TEST(RendererScroll, AWholeScreenScrollMovesThePcRowsOfATallerTerminal) {
    for (const bool erases : {false, true}) {
        Renderer renderer(RendererOptions{.erase_in_background = erases});
        ScrollingVideo video(renderer);
        ModelTerminal terminal(erases, 30);
        for (int row = 0; row < 25; ++row) ScrollingVideo::put(row, 0, std::string(60, char('A' + row)), 0x07);
        terminal.feed(renderer.render(ScrollingVideo::frame()));
        pc::bios::scroll_up(1, 0x07, 0, 0, 24, 79);
        ScrollingVideo::put(24, 0, "NEW", 0x07);
        const std::string out = renderer.render(ScrollingVideo::frame());
        terminal.feed(out);
        expect_terminal_shows(terminal, ScrollingVideo::frame(), erases ? "erasing" : "blanks");
        EXPECT_NE(out.find("\x1b[1;25r"), std::string::npos) << "the scroll is sent as one";
    }
}

// Where a scroll would not pay (the rows it moves are drawn anew anyway),
// the cells are drawn as without it.
TEST(RendererScroll, AScrollThatDoesNotPayIsNotSent) {
    Renderer renderer(RendererOptions{.erase_in_background = true});
    ScrollingVideo video(renderer);
    renderer.render(ScrollingVideo::frame());
    pc::bios::scroll_up(1, 0x07, 0, 0, 24, 79);
    ScrollingVideo::put(5, 0, "X", 0x07);
    EXPECT_EQ(renderer.render(ScrollingVideo::frame()), "\x1b[6HX\x1b[H");
}

class RendererScrollReplay : public ::testing::TestWithParam<bool> {};

TEST_P(RendererScrollReplay, TerminalShowsVideoMemoryAfterEveryFrame) {
    const bool erases = GetParam();
    std::mt19937 random(20261231u + erases);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Blank-looking attributes come up often, so that runs of blanks do.
    constexpr std::uint8_t fills[] = {0x07, 0x07, 0x17, 0x70, 0x1F, 0x01, 0x87, 0x00};
    const auto fill = [&] { return fills[below(static_cast<int>(std::size(fills)))]; };
    const auto attribute = [&] { return below(2) ? fill() : static_cast<std::uint8_t>(below(256)); };

    Renderer renderer(RendererOptions{.erase_in_background = erases});
    ScrollingVideo video(renderer);
    ModelTerminal terminal(erases);
    auto& pc_video = pc::machine().video;
    for (int step = 0; step < 600; ++step) {
        for (int n = 1 + below(4); n > 0; --n) {
            const int what = below(100);
            if (what < 40) {
                // A scroll, mostly of whole rows, sometimes of a window.
                const int top = below(25), bottom = top + below(25 - top);
                const bool whole_rows = below(4) != 0;
                const int left = whole_rows ? 0 : below(80), right = whole_rows ? 79 : left + below(80 - left);
                const auto lines = static_cast<std::uint8_t>(below(4) == 0 ? below(27) : 1 + below(2));
                const auto t = static_cast<std::uint8_t>(top), b = static_cast<std::uint8_t>(bottom);
                const auto l = static_cast<std::uint8_t>(left), r = static_cast<std::uint8_t>(right);
                if (below(2)) pc::bios::scroll_up(lines, fill(), t, l, b, r);
                else pc::bios::scroll_down(lines, fill(), t, l, b, r);
            } else if (what < 60) {
                // A window: a frame of text around blanks.
                const int top = below(25), left = below(80);
                const int bottom = top + below(25 - top), right = left + below(80 - left);
                const std::uint8_t inside = fill(), border = attribute();
                for (int row = top; row <= bottom; ++row)
                    for (int column = left; column <= right; ++column) {
                        const bool edge = row == top || row == bottom || column == left || column == right;
                        ScrollingVideo::put(row, column, edge ? "#" : " ", edge ? border : inside);
                    }
            } else if (what < 85) {
                // A run of text on a row, and blanks written at the row's start.
                const int row = below(25), column = below(40);
                const std::uint8_t a = fill();
                const auto length = static_cast<std::size_t>(1 + below(20));
                ScrollingVideo::put(row, column, std::string(length, char('a' + below(26))), a);
                ScrollingVideo::put(row, 0, std::string(static_cast<std::size_t>(below(10)), ' '), a);
            } else if (what < 90) {
                pc::bios::set_cursor_position(0, static_cast<std::uint8_t>(below(25)),
                                              static_cast<std::uint8_t>(below(80)));
            } else if (what < 93) {
                pc_video.blink_enabled = !pc_video.blink_enabled;
            } else if (what < 95) {
                pc_video.mode = pc_video.mode == pc::monochrome_mode ? 3 : pc::monochrome_mode;
            } else if (what < 96) {
                renderer.invalidate();
                terminal.scramble();
            }
        }
        const Frame frame = ScrollingVideo::frame();
        terminal.feed(renderer.render(frame));
        expect_terminal_shows(terminal, frame, "step " + std::to_string(step));
        if (HasFailure()) break;
        EXPECT_EQ(renderer.render(frame), "") << "step " << step << ": a second render of the same frame";
    }
    // The replay went through the ways it is about.
    EXPECT_GT(terminal.scrolls(), 50);
    if (erases) EXPECT_GT(terminal.erases(), 50);
    else EXPECT_EQ(terminal.erases(), 0);
}

INSTANTIATE_TEST_SUITE_P(EraseModes, RendererScrollReplay, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "erasing" : "blanks"; });

}  // namespace
