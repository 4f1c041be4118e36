#pragma once
// The BIOS services the programs call: video (INT 10h), equipment list
// (INT 11h) and keyboard (INT 16h).  Every video service is clipped to the
// 25 x 80 text page, so that nothing is written outside video memory.

#include <cstdint>
#include <span>

#include "keyboard.hpp"

namespace pc::bios {

// INT 10h
struct VideoState {
    std::uint8_t mode;     // AL
    std::uint8_t columns;  // AH
    std::uint8_t page;     // BH
};
VideoState get_video_state();                                                   // 0Fh
void set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line);          // 01h, CH and CL
void set_cursor_position(std::uint8_t page, std::uint8_t row, std::uint8_t column);  // 02h
void scroll_up(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top, std::uint8_t left,
               std::uint8_t bottom, std::uint8_t right);                        // 06h
void scroll_down(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top, std::uint8_t left,
                 std::uint8_t bottom, std::uint8_t right);                      // 07h
void write_character_and_attribute(std::uint8_t character, std::uint8_t attribute,
                                   std::uint8_t page, std::uint16_t count);     // 09h
void set_blink(std::uint8_t bl);                                                // 10h/03h: BL 0 intensity, 1 blink
// 1Bh: fills the caller's 64-byte buffer when the BIOS knows the function;
// returns AL (1Bh when it does).
std::uint8_t functionality_state(std::span<std::uint8_t, 64> buffer);

// INT 11h
std::uint16_t equipment_list();

// The BIOS data area byte at 0040:0087, the EGA information byte.
std::uint8_t ega_information_byte();

// INT 16h
Key wait_for_key();                 // 00h
bool key_waiting();                 // 01h: with an empty queue, waits for something to change first
std::uint8_t shift_flags();         // 02h

}  // namespace pc::bios

namespace pc {
// The I/O ports the programs use: 42h and 61h (the speaker), 43h (the timer
// mode, ignored) and 3D8h (the colour adapter's mode control).
std::uint8_t port_in(std::uint16_t port);
void port_out(std::uint16_t port, std::uint8_t value);
}  // namespace pc
