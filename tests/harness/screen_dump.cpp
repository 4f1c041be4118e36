#include "screen_dump.hpp"

#include <stdexcept>

#include "pc/cp437.hpp"
#include "pc/machine.hpp"

namespace harness {

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

std::uint8_t byte_at(int row, int column, int which) {
    return pc::machine().video.visible_page()[static_cast<std::size_t>(row * pc::bytes_per_row + column * 2 + which)];
}

void check_range(int row, int column, int width) {
    if (row < 0 || row >= pc::screen_rows || column < 0 || width < 0 || column + width > pc::screen_columns)
        throw std::out_of_range("cells off the screen: row " + std::to_string(row) + ", columns " +
                                std::to_string(column) + " to " + std::to_string(column + width - 1));
}

bool shown_blank(std::uint8_t character) { return pc::cp437_to_unicode[character] == U' '; }

}  // namespace

std::string glyph(std::uint8_t character) { return std::string(pc::cp437_glyph_utf8(character)); }

std::string row_text(int row, int column, int width) {
    check_range(row, column, width);
    std::string out;
    for (int c = column; c < column + width; ++c) out += glyph(byte_at(row, c, 0));
    return out;
}

std::string row_attributes(int row, int column, int width) {
    check_range(row, column, width);
    std::string out;
    for (int c = column; c < column + width; ++c) {
        const std::uint8_t a = byte_at(row, c, 1);
        out += hex_digits[a >> 4];
        out += hex_digits[a & 0x0F];
    }
    return out;
}

std::string screen_text(TrailingBlanks blanks) {
    std::string out;
    for (int row = 0; row < pc::screen_rows; ++row) {
        int width = pc::screen_columns;
        if (blanks == TrailingBlanks::strip)
            while (width > 0 && shown_blank(byte_at(row, width - 1, 0))) --width;
        out += row_text(row, 0, width);
        out += '\n';
    }
    return out;
}

std::string screen_attributes() {
    std::string out;
    for (int row = 0; row < pc::screen_rows; ++row) {
        out += row_attributes(row, 0, pc::screen_columns);
        out += '\n';
    }
    return out;
}

}  // namespace harness
