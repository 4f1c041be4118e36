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
// ECMA-48: erase in line (to its end), erase characters, erase in page;
// index and reverse index (move down, or up, scrolling at the margin);
// DECSTBM without parameters: the scroll region back to the whole screen.
constexpr std::string_view erase_to_line_end = "\x1b[K";
constexpr std::string_view erase_page = "\x1b[2J";
constexpr std::string_view index_down = "\x1b" "D";
constexpr std::string_view reverse_index = "\x1bM";
constexpr std::string_view whole_screen_region = "\x1b[r";

// Erasing the rest of a row pays from this many cells to write, erasing
// characters amid a row (which leaves the cursor where it was) from this many.
constexpr int erase_line_from = 4;
constexpr int erase_characters_from = 9;

// A colour that no PC colour is: what the renderer does not know.
constexpr std::uint8_t unknown_colour = 0xFF;

// What a cell shows when the terminal's own colours fill it.  00h is a
// blank, so erasable(stale_look) holds; only its unknown background keeps
// it unlike the look of any cell of video memory, so that it is always
// drawn again.
constexpr Look stale_look{0x00, Rendition{unknown_colour, unknown_colour, false, false}};

// What an erase leaves: a blank in the pen's colours, neither blinking nor
// underlined.  Only its background shows; its foreground counts under the
// cursor, which the terminal draws from the cell's colours.
constexpr Look erased_look(const Rendition& pen) {
    return Look{' ', Rendition{.foreground = pen.foreground, .background = pen.background}};
}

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

// An erase leaves a blank with only the background colour: it shows the
// same as any blank in that background, in any foreground, blinking or
// not, never underlined.
bool erasable(const Look& look) { return draws_nothing(look.glyph) && !look.rendition.underline; }
bool erase_alike(const Look& a, const Look& b) {
    return erasable(a) && erasable(b) && a.rendition.background == b.rendition.background;
}

// What writing a cell again in the pen puts there, where a person would see
// no change: its own glyph, for a blank the one-byte blank.
std::optional<Look> written_again(const Look& shown, const Rendition& pen) {
    const Look again{draws_nothing(shown.glyph) ? std::uint8_t{' '} : shown.glyph, pen};
    if (!looks_alike(again, shown)) return std::nullopt;
    return again;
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
    stale_rows_.reset();
    scrolls_.clear();
    scrolls_lost_ = false;
}

std::string Renderer::clear_screen(std::uint8_t attribute) {
    invalidate();
    if (!options_.erase_in_background) return {};
    const Look blank = look_of(' ', attribute, false, true);
    std::string out;
    append_sgr(out, pen_, blank.rendition, options_.truecolor);
    pen_ = blank.rendition;
    out += erase_page;
    shown_.fill(erased_look(blank.rendition));
    for (std::size_t i = 0; i < shown_bytes_.size(); i += 2) {
        shown_bytes_[i] = ' ';
        shown_bytes_[i + 1] = attribute;
    }
    // A blank without bit 7 looks the same under either adapter's rules.
    shown_monochrome_ = false;
    shown_blink_enabled_ = true;
    screen_known_ = true;
    return out;
}

void Renderer::scrolled(const RowScroll& scroll) {
    if (!screen_known_ || scrolls_lost_) return;
    if (scrolls_.size() == most_scrolls_kept) {
        scrolls_.clear();
        scrolls_lost_ = true;
        return;
    }
    scrolls_.push_back(scroll);
}

// Only the background of the pen counts for an erase.
void Renderer::set_background(std::string& out, const Rendition& rendition) {
    if (pen_ && pen_->background == rendition.background) return;
    append_sgr(out, pen_, rendition, options_.truecolor);
    pen_ = rendition;
}

// The terminal's rows move as video memory's did; what it then shows is
// what the renderer counts on from here.
void Renderer::apply_scroll(std::string& out, const RowScroll& scroll, const Frame& frame) {
    const int top = scroll.top, bottom = scroll.bottom;
    const int lines = scroll.lines > 0 ? scroll.lines : -scroll.lines;
    const Look fill = look_of(' ', scroll.fill_attribute, frame.monochrome, frame.blink_enabled);
    const bool fill_known = options_.erase_in_background && erasable(fill);
    if (fill_known) set_background(out, fill.rendition);
    // The region is set even for all 25 rows: the terminal may have more,
    // and an index at row 25 of a taller one would only move the cursor.
    out += "\x1b[";
    append_number(out, top + 1);
    out += ';';
    append_number(out, bottom + 1);
    out += 'r';
    // Setting the region homes the cursor; index scrolls at the bottom
    // margin, reverse index at the top one.
    append_cup(out, (scroll.lines > 0 ? bottom : top) + 1, 1);
    for (int n = 0; n < lines; ++n) out += scroll.lines > 0 ? index_down : reverse_index;
    out += whole_screen_region;
    terminal_cursor_.reset();

    const auto move_row = [&](int from, int to) {
        std::copy_n(shown_.begin() + from * screen_columns, screen_columns, shown_.begin() + to * screen_columns);
        std::copy_n(shown_bytes_.begin() + from * bytes_per_row, bytes_per_row,
                    shown_bytes_.begin() + to * bytes_per_row);
        stale_rows_[static_cast<std::size_t>(to)] = stale_rows_[static_cast<std::size_t>(from)];
    };
    const auto bring_in = [&](int row) {
        std::fill_n(shown_.begin() + row * screen_columns, screen_columns,
                    fill_known ? erased_look(*pen_) : stale_look);
        for (int column = 0; column < screen_columns; ++column) {
            shown_bytes_[row * bytes_per_row + column * 2] = ' ';
            shown_bytes_[row * bytes_per_row + column * 2 + 1] = scroll.fill_attribute;
        }
        stale_rows_[static_cast<std::size_t>(row)] = !fill_known;
    };
    if (scroll.lines > 0) {
        for (int row = top; row + lines <= bottom; ++row) move_row(row + lines, row);
        for (int row = std::max(top, bottom - lines + 1); row <= bottom; ++row) bring_in(row);
    } else {
        for (int row = bottom; row - lines >= top; --row) move_row(row - lines, row);
        for (int row = top; row <= std::min(bottom, top + lines - 1); ++row) bring_in(row);
    }
}

// The cheapest way there: an absolute CUP, CHA or CUF along the row, or
// writing the cells in between again when they look the same written in
// the current pen and their glyphs take fewer bytes.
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
                    const auto again = written_again(shown_[target.row * screen_columns + column], *pen_);
                    if (!again) break;
                    bytes += cp437_glyph_utf8(again->glyph).size();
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
        for (int column = terminal_cursor_->column; column < target.column; ++column) {
            Look& shown = shown_[target.row * screen_columns + column];
            shown = *written_again(shown, *pen_);
            out += cp437_glyph_utf8(shown.glyph);
        }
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
    const bool try_scrolls = !scrolls_.empty();
    scrolls_lost_ = false;
    if (!try_scrolls) return draw(frame, false);
    // The scrolls pay unless the rows they move are drawn anew anyway: the
    // shorter of the two ways is sent.
    Renderer scrolling = *this;
    scrolls_.clear();
    std::string plain = draw(frame, false);
    std::string scrolled_out = scrolling.draw(frame, true);
    if (scrolled_out.size() >= plain.size()) return plain;
    *this = std::move(scrolling);
    return scrolled_out;
}

void Renderer::draw_row(std::string& out, const Frame& frame, int row, bool same_rules) {
    const bool stale = stale_rows_[static_cast<std::size_t>(row)];
    std::array<Look, screen_columns> want;
    std::bitset<screen_columns> changed;
    for (int column = 0; column < screen_columns; ++column) {
        const int cell = row * screen_columns + column;
        const std::uint8_t character = frame.cells[cell * 2], attribute = frame.cells[cell * 2 + 1];
        if (same_rules && !stale && character == shown_bytes_[cell * 2] && attribute == shown_bytes_[cell * 2 + 1]) {
            want[column] = shown_[cell];
            continue;
        }
        want[column] = look_of(character, attribute, frame.monochrome, frame.blink_enabled);
        // A cell that looks the same need not go out: what it shows stays
        // what the terminal holds.
        changed[column] = !screen_known_ || !looks_alike(shown_[cell], want[column]);
    }
    for (int column = 0; column < screen_columns; ++column) {
        if (!changed[column]) continue;
        if (options_.erase_in_background && erasable(want[column])) {
            // The run of blanks in this background from here, up to its
            // last cell that changed.
            int end = column, last_changed = column;
            while (end + 1 < screen_columns && erase_alike(want[end + 1], want[column])) {
                ++end;
                if (changed[end]) last_changed = end;
            }
            const bool to_line_end = end == screen_columns - 1;
            const int cells = last_changed - column + 1;
            if (cells >= (to_line_end ? erase_line_from : erase_characters_from)) {
                move_to(out, Position{row, column});
                set_background(out, want[column].rendition);
                if (to_line_end) {
                    out += erase_to_line_end;
                } else {
                    end = last_changed;
                    append_one_parameter(out, end - column + 1, 'X');
                }
                std::fill_n(shown_.begin() + row * screen_columns + column, end - column + 1,
                            erased_look(*pen_));
                column = end;
                continue;
            }
        }
        write_cell(out, Position{row, column}, want[column]);
    }
    stale_rows_[static_cast<std::size_t>(row)] = false;
}

std::string Renderer::draw(const Frame& frame, bool with_scrolls) {
    std::string out;
    const bool cursor_shows =
        frame.cursor != CursorStyle::hidden && on_screen(frame.cursor_row, frame.cursor_column);
    // Hidden first, so that it does not travel over the cells being drawn.
    if (!cursor_shows && cursor_visible_ != false) {
        out += hide_cursor;
        cursor_visible_ = false;
    }
    if (with_scrolls)
        for (const RowScroll& scroll : scrolls_) apply_scroll(out, scroll, frame);
    scrolls_.clear();

    // Under the same rules, cells whose bytes did not change look the same:
    // only the others need their look worked out.
    const bool same_rules = screen_known_ && frame.monochrome == shown_monochrome_ &&
                            frame.blink_enabled == shown_blink_enabled_;
    for (int row = 0; row < screen_rows; ++row) {
        const std::size_t row_start = static_cast<std::size_t>(row) * bytes_per_row;
        if (same_rules && !stale_rows_[static_cast<std::size_t>(row)] &&
            std::equal(frame.cells.begin() + row_start, frame.cells.begin() + row_start + bytes_per_row,
                       shown_bytes_.begin() + row_start))
            continue;
        draw_row(out, frame, row, same_rules);
    }
    screen_known_ = true;
    shown_bytes_ = frame.cells;
    shown_monochrome_ = frame.monochrome;
    shown_blink_enabled_ = frame.blink_enabled;

    if (cursor_shows) {
        const Position cursor{frame.cursor_row, frame.cursor_column};
        // The cursor is drawn from the colours of the cell under it (the PC
        // draws it in the foreground): there a blank that only looks alike
        // is not enough, the cell must hold what video memory does.
        const int cell = cursor.row * screen_columns + cursor.column;
        const Look under_cursor = look_of(frame.cells[cell * 2], frame.cells[cell * 2 + 1], frame.monochrome,
                                          frame.blink_enabled);
        if (shown_[cell] != under_cursor) write_cell(out, cursor, under_cursor);
        move_to(out, cursor);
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
