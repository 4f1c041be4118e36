// The I/O ports the programs touch.  Reads of any other port give FFh, as an
// empty bus does; writes to them are lost.

#include "bios.hpp"
#include "machine.hpp"

namespace pc {

namespace {
constexpr std::uint16_t timer_channel_2 = 0x42;
constexpr std::uint16_t timer_mode = 0x43;
constexpr std::uint16_t system_control = 0x61;
constexpr std::uint16_t cga_mode_control = 0x3D8;
constexpr std::uint8_t cga_blink_bit = 0x20;
}  // namespace

std::uint8_t port_in(std::uint16_t port) {
    if (port == system_control) return machine().speaker.gate();
    return 0xFF;
}

void port_out(std::uint16_t port, std::uint8_t value) {
    auto& pc = machine();
    switch (port) {
    case timer_channel_2:
        pc.speaker.write_divisor_byte(value);
        break;
    case timer_mode:
        // Channel 2 keeps the mode the BIOS gave it; selecting it starts its
        // divisor anew with the low byte.
        if ((value & 0xC0) == 0x80) pc.speaker.select_channel_2();
        break;
    case system_control:
        switch (pc.speaker.write_gate(value, pc.clock())) {
        case Speaker::Change::started:
            pc.front_end().speaker_on(pc.speaker.frequency_hz());
            break;
        case Speaker::Change::stopped:
            pc.front_end().speaker_off();
            break;
        case Speaker::Change::none:
            break;
        }
        break;
    case cga_mode_control:
        // The register exists only on the colour graphics adapter.
        if (pc.video.adapter == Adapter::cga) {
            pc.video.blink_enabled = (value & cga_blink_bit) != 0;
            pc.video_changed();
        }
        break;
    default:
        break;
    }
}

}  // namespace pc
