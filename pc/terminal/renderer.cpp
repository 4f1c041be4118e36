#include "renderer.hpp"

#include <algorithm>
#include <charconv>

#include "pc/cp437.hpp"

namespace pc::terminal {

namespace {

constexpr std::string_view hide_cursor = "\x1b[?25l";
constexpr std::string_view show_cursor = "\x1b[?25h";
// DECSCUSR: the PC's cursor blinks, so the blinking shapes.
constexpr std::string_view block_shape = "\x1b[1 q";
constexpr std::string_view underline_shape = "\x1b[3 q";

constexpr std::size_t digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

void append_number(std::string& out, int value) {
    char text[4];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

// Sizes and bytes of the three movements, in the terminal's 1-based terms;
// a parameter of 1 is the default and is left out.
std::size_t cup_size(int row, int column) {
    if (column == 1) return row == 1 ? 3 : 3 + digits(row);
    return 4 + digits(row) + digits(column);
}
std::size_t one_parameter_size(int n) { return n == 1 ? 3 : 3 + digits(n); }

void append_cup(std::string& out, int row, int column) {
    out += "\x1b[";
    if (row != 1 || column != 1) append_number(out, row);
    if (column != 1) {
        out += ';';
        append_number(out, column);
    }
    out += 'H';
}
void append_one_parameter(std::string& out, int n, char final) {
    out += "\x1b[";
    if (n != 1) append_number(out, n);
    out += final;
}

bool on_screen(int row, int column) {
    return row >= 0 && row < screen_rows && column >= 0 && column < screen_columns;
}

}  // namespace

Frame capture(const Video& video) {
    Frame frame;
    const auto page = video.visible_page();
    std::copy(page.begin(), page.end(), frame.cells.begin());
    frame.monochrome = video.mode == monochrome_mode;
    frame.blink_enabled = video.blink_enabled;
    frame.cursor_row = video.cursor[0].row;
    frame.cursor_column = video.cursor[0].column;

    const int cell_height = (video.equipment_word & 0x0010) != 0 || frame.monochrome ? 14 : 8;
    const int start = video.cursor_start_line & 0x1F;
    const int end = video.cursor_end_line & 0x1F;
    if ((video.cursor_start_line & 0x20) != 0 || start > end)
        frame.cursor = CursorStyle::hidden;
    else
        frame.cursor = start * 2 >= cell_height ? CursorStyle::underline : CursorStyle::block;
    return frame;
}

Renderer::Renderer(RendererOptions options) : options_(options) {}

void Renderer::invalidate() {
    screen_known_ = false;
    terminal_cursor_.reset();
    pen_.reset();
    shape_.reset();
    cursor_visible_.reset();
}

// The cheapest way there: an absolute CUP, CHA or CUF along the row, or
// writing the unchanged cells in between again when they are in the
// current pen and their glyphs take fewer bytes.
void Renderer::move_to(std::string& out, Position target) {
    if (terminal_cursor_ == target) return;
    enum class Way { cup, cha, cuf, rewrite } way = Way::cup;
    std::size_t best = cup_size(target.row + 1, target.column + 1);
    if (terminal_cursor_ && terminal_cursor_->row == target.row) {
        const int from = terminal_cursor_->column;
        if (one_parameter_size(target.column + 1) < best) {
            way = Way::cha;
            best = one_parameter_size(target.column + 1);
        }
        if (target.column > from) {
            if (one_parameter_size(target.column - from) < best) {
                way = Way::cuf;
                best = one_parameter_size(target.column - from);
            }
            if (screen_known_ && pen_) {
                std::size_t bytes = 0;
                int column = from;
                for (; column < target.column && bytes < best; ++column) {
                    const Look& look = shown_[target.row * screen_columns + column];
                    if (look.rendition != *pen_) break;
                    bytes += cp437_glyph_utf8(look.glyph).size();
                }
                if (column == target.column && bytes < best) way = Way::rewrite;
            }
        }
    }
    switch (way) {
    case Way::cup: append_cup(out, target.row + 1, target.column + 1); break;
    case Way::cha: append_one_parameter(out, target.column + 1, 'G'); break;
    case Way::cuf: append_one_parameter(out, target.column - terminal_cursor_->column, 'C'); break;
    case Way::rewrite:
        for (int column = terminal_cursor_->column; column < target.column; ++column)
            out += cp437_glyph_utf8(shown_[target.row * screen_columns + column].glyph);
        break;
    }
    terminal_cursor_ = target;
}

void Renderer::write_cell(std::string& out, Position where, const Look& look) {
    move_to(out, where);
    append_sgr(out, pen_, look.rendition, options_.truecolor);
    pen_ = look.rendition;
    out += cp437_glyph_utf8(look.glyph);
    shown_[where.row * screen_columns + where.column] = look;
    // After the last column the terminal waits to wrap; only addressing the
    // cursor again leaves it in a known place, and never scrolls.
    if (where.column + 1 < screen_columns)
        terminal_cursor_ = Position{where.row, where.column + 1};
    else
        terminal_cursor_.reset();
}

std::string Renderer::render(const Frame& frame) {
    std::string out;
    const bool cursor_shows =
        frame.cursor != CursorStyle::hidden && on_screen(frame.cursor_row, frame.cursor_column);
    // Hidden first, so that it does not travel over the cells being drawn.
    if (!cursor_shows && cursor_visible_ != false) {
        out += hide_cursor;
        cursor_visible_ = false;
    }

    // Under the same rules, cells whose bytes did not change look the same:
    // only the others need their look worked out.
    const bool same_rules = screen_known_ && frame.monochrome == shown_monochrome_ &&
                            frame.blink_enabled == shown_blink_enabled_;
    for (int row = 0; row < screen_rows; ++row) {
        const std::size_t row_start = static_cast<std::size_t>(row) * bytes_per_row;
        if (same_rules && std::equal(frame.cells.begin() + row_start, frame.cells.begin() + row_start + bytes_per_row,
                                     shown_bytes_.begin() + row_start))
            continue;
        for (int column = 0; column < screen_columns; ++column) {
            const int cell = row * screen_columns + column;
            const std::uint8_t character = frame.cells[cell * 2], attribute = frame.cells[cell * 2 + 1];
            if (same_rules && character == shown_bytes_[cell * 2] && attribute == shown_bytes_[cell * 2 + 1]) continue;
            const Look look = look_of(character, attribute, frame.monochrome, frame.blink_enabled);
            if (screen_known_ && shown_[cell] == look) continue;
            write_cell(out, Position{row, column}, look);
        }
    }
    screen_known_ = true;
    shown_bytes_ = frame.cells;
    shown_monochrome_ = frame.monochrome;
    shown_blink_enabled_ = frame.blink_enabled;

    if (cursor_shows) {
        move_to(out, Position{frame.cursor_row, frame.cursor_column});
        if (shape_ != frame.cursor) {
            out += frame.cursor == CursorStyle::block ? block_shape : underline_shape;
            shape_ = frame.cursor;
        }
        if (cursor_visible_ != true) {
            out += show_cursor;
            cursor_visible_ = true;
        }
    }
    return out;
}

}  // namespace pc::terminal
