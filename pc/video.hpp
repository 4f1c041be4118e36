#pragma once
// The display adapter: the two text segments of video memory, the video mode,
// the cursor of each display page, and the facts a program can read about the
// adapter.

#include <array>
#include <cstdint>
#include <span>

namespace pc {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;
inline constexpr int bytes_per_row = screen_columns * 2;
inline constexpr int video_page_bytes = screen_rows * bytes_per_row;  // 4000
inline constexpr int display_pages = 8;

inline constexpr std::uint16_t colour_segment = 0xB800;
inline constexpr std::uint16_t monochrome_segment = 0xB000;
inline constexpr std::uint8_t monochrome_mode = 7;

using VideoPage = std::array<std::uint8_t, video_page_bytes>;

// The kinds of adapter a PC could have; each sets the facts the adapter tests read.
enum class Adapter { vga, ega, cga, monochrome };

struct CursorPosition {
    std::uint8_t row = 0;
    std::uint8_t column = 0;
};

class Video {
public:
    Video();

    // Power-on state of the given adapter: mode 3 (7 for monochrome), blank
    // screen in attribute 07h, cursor at the top left, blinking on.
    void reset(Adapter adapter = Adapter::vga);

    // Page 0 of a segment; B800h and B000h are the only ones there are.
    std::span<std::uint8_t, video_page_bytes> segment(std::uint16_t segment);
    std::span<const std::uint8_t, video_page_bytes> segment(std::uint16_t segment) const;

    // The segment that shows in the current mode.
    std::uint16_t active_segment() const {
        return mode == monochrome_mode ? monochrome_segment : colour_segment;
    }
    std::span<const std::uint8_t, video_page_bytes> visible_page() const {
        return segment(active_segment());
    }

    std::uint8_t mode = 3;
    std::uint8_t active_page = 0;
    std::array<CursorPosition, display_pages> cursor{};
    std::uint8_t cursor_start_line = 6;  // CH of the cursor shape
    std::uint8_t cursor_end_line = 7;    // CL of the cursor shape
    bool blink_enabled = true;           // bit 7 of an attribute blinks, else bright background

    // What the adapter tests read.
    Adapter adapter = Adapter::vga;
    bool answers_functionality_state = true;  // INT 10h function 1Bh returns AL = 1Bh
    std::uint8_t ega_information_byte = 0x60; // BIOS data area 0040:0087
    std::uint16_t equipment_word = 0x0021;    // INT 11h; bits 4-5 the initial video mode

    bool cursor_hidden() const { return (cursor_start_line & 0x20) != 0; }

private:
    VideoPage colour_{};
    VideoPage monochrome_{};
};

}  // namespace pc
