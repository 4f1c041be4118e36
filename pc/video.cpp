#include "video.hpp"

namespace pc {

namespace {
constexpr std::uint8_t blank = 0x20;
constexpr std::uint8_t normal_attribute = 0x07;

void blank_page(VideoPage& page) {
    for (std::size_t i = 0; i < page.size(); i += 2) {
        page[i] = blank;
        page[i + 1] = normal_attribute;
    }
}
}  // namespace

Video::Video() { reset(); }

void Video::reset(Adapter kind) {
    blank_page(colour_);
    blank_page(monochrome_);
    active_page = 0;
    cursor.fill(CursorPosition{});
    blink_enabled = true;
    adapter = kind;
    switch (kind) {
    case Adapter::vga:
        mode = 3;
        answers_functionality_state = true;
        ega_information_byte = 0x60;
        equipment_word = 0x0021;  // 80 x 25 colour
        break;
    case Adapter::ega:
        mode = 3;
        answers_functionality_state = false;
        ega_information_byte = 0x60;
        equipment_word = 0x0021;
        break;
    case Adapter::cga:
        mode = 3;
        answers_functionality_state = false;
        ega_information_byte = 0;
        equipment_word = 0x0021;
        break;
    case Adapter::monochrome:
        mode = monochrome_mode;
        answers_functionality_state = false;
        ega_information_byte = 0;
        equipment_word = 0x0031;  // 80 x 25 monochrome
        break;
    }
    const bool fourteen_lines = (equipment_word & 0x0010) != 0;
    cursor_start_line = fourteen_lines ? 0x0B : 0x06;
    cursor_end_line = fourteen_lines ? 0x0C : 0x07;
}

std::span<std::uint8_t, video_page_bytes> Video::segment(std::uint16_t seg) {
    return seg == monochrome_segment ? std::span<std::uint8_t, video_page_bytes>(monochrome_)
                                     : std::span<std::uint8_t, video_page_bytes>(colour_);
}

std::span<const std::uint8_t, video_page_bytes> Video::segment(std::uint16_t seg) const {
    return seg == monochrome_segment ? std::span<const std::uint8_t, video_page_bytes>(monochrome_)
                                     : std::span<const std::uint8_t, video_page_bytes>(colour_);
}

}  // namespace pc
