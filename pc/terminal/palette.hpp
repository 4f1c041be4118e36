#pragma once
// The sixteen colours of the PC's text modes, in the PC's order, and how they
// map onto the terminal's sixteen ANSI colours.

#include <array>
#include <cstdint>

namespace pc::terminal {

struct Rgb {
    std::uint8_t red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Colour 6 is brown, not dark yellow: the adapter halves its green.
inline constexpr std::array<Rgb, 16> pc_palette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// The PC numbers its colour bits blue 1, green 2, red 4; ANSI numbers them
// red 1, green 2, blue 4.  The intensity bit 8 is the same in both.
constexpr std::uint8_t ansi_colour(std::uint8_t pc_colour) {
    return static_cast<std::uint8_t>((pc_colour & 0x0A) | ((pc_colour & 1) << 2) | ((pc_colour & 4) >> 2));
}

}  // namespace pc::terminal
