// The video BIOS (INT 10h) and the equipment list (INT 11h), for the 80 x 25
// text page.  Corners and counts that reach past the page are cut at its edges.

#include <algorithm>
#include <cstring>

#include "bios.hpp"
#include "machine.hpp"

namespace pc::bios {

namespace {

constexpr int last_row = screen_rows - 1;
constexpr int last_column = screen_columns - 1;

std::span<std::uint8_t, video_page_bytes> text_page() {
    auto& video = machine().video;
    return video.segment(video.active_segment());
}

void blank_row_part(std::span<std::uint8_t, video_page_bytes> page, int row, int left, int right,
                    std::uint8_t attribute) {
    for (int c = left; c <= right; ++c) {
        page[row * bytes_per_row + c * 2] = ' ';
        page[row * bytes_per_row + c * 2 + 1] = attribute;
    }
}

void copy_row_part(std::span<std::uint8_t, video_page_bytes> page, int from_row, int to_row, int left, int right) {
    std::memmove(&page[to_row * bytes_per_row + left * 2], &page[from_row * bytes_per_row + left * 2],
                 static_cast<std::size_t>(right - left + 1) * 2);
}

enum class Direction { up, down };

void scroll(Direction direction, std::uint8_t lines, std::uint8_t attribute, int top, int left, int bottom,
            int right) {
    bottom = std::min(bottom, last_row);
    right = std::min(right, last_column);
    if (top > bottom || left > right) return;
    auto page = text_page();
    const int height = bottom - top + 1;
    const int shift = (lines == 0 || lines >= height) ? height : lines;
    if (direction == Direction::up) {
        for (int r = top; r + shift <= bottom; ++r) copy_row_part(page, r + shift, r, left, right);
        for (int r = bottom - shift + 1; r <= bottom; ++r) blank_row_part(page, r, left, right, attribute);
    } else {
        for (int r = bottom; r - shift >= top; --r) copy_row_part(page, r - shift, r, left, right);
        for (int r = top; r < top + shift; ++r) blank_row_part(page, r, left, right, attribute);
    }
    // Whole rows that keep some of their text moved: the front end may move
    // the terminal's rows the same way.
    if (left == 0 && right == last_column && shift < height)
        machine().rows_scrolled(top, bottom, direction == Direction::up ? shift : -shift, attribute);
    else
        machine().video_changed();
}

}  // namespace

VideoState get_video_state() {
    const auto& video = machine().video;
    const bool forty_columns = video.mode == 0 || video.mode == 1 || video.mode == 4 || video.mode == 5;
    return {video.mode, static_cast<std::uint8_t>(forty_columns ? 40 : 80), video.active_page};
}

void set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line) {
    auto& video = machine().video;
    video.cursor_start_line = start_line;
    video.cursor_end_line = end_line;
    machine().video_changed();
}

void set_cursor_position(std::uint8_t page, std::uint8_t row, std::uint8_t column) {
    auto& video = machine().video;
    if (page >= display_pages) return;
    video.cursor[page] = {row, column};
    machine().video_changed();
}

void scroll_up(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top, std::uint8_t left, std::uint8_t bottom,
               std::uint8_t right) {
    scroll(Direction::up, lines, attribute, top, left, bottom, right);
}

void scroll_down(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top, std::uint8_t left,
                 std::uint8_t bottom, std::uint8_t right) {
    scroll(Direction::down, lines, attribute, top, left, bottom, right);
}

void write_character_and_attribute(std::uint8_t character, std::uint8_t attribute, std::uint8_t page,
                                   std::uint16_t count) {
    // Only page 0 has memory behind it here; the other pages take nothing.
    if (page != 0) return;
    const auto position = machine().video.cursor[0];
    auto memory = text_page();
    std::size_t offset = (static_cast<std::size_t>(position.row) * screen_columns + position.column) * 2;
    for (std::uint16_t i = 0; i < count && offset < memory.size(); ++i, offset += 2) {
        memory[offset] = character;
        memory[offset + 1] = attribute;
    }
    machine().video_changed();
}

void set_blink(std::uint8_t bl) {
    auto& video = machine().video;
    // Only the EGA and VGA BIOS know this function.
    if (video.adapter != Adapter::vga && video.adapter != Adapter::ega) return;
    video.blink_enabled = (bl & 0x01) != 0;
    machine().video_changed();
}

std::uint8_t functionality_state(std::span<std::uint8_t, 64> buffer) {
    const auto& video = machine().video;
    if (!video.answers_functionality_state) return 0x00;
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
    buffer[0x04] = video.mode;
    buffer[0x05] = static_cast<std::uint8_t>(get_video_state().columns);
    buffer[0x22] = screen_rows;
    return 0x1B;
}

std::uint16_t equipment_list() { return machine().video.equipment_word; }

std::uint8_t ega_information_byte() { return machine().video.ega_information_byte; }

}  // namespace pc::bios
