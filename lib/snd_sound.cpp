// The three sounds, played on the speaker behind timer channel 2.

#include "pc/bios.hpp"
#include "pc/machine.hpp"
#include "bytes.hpp"
#include "sound.hpp"

namespace svc {

namespace {

constexpr std::uint16_t timer_channel_2 = 0x42;
constexpr std::uint16_t system_control = 0x61;
constexpr Byte speaker_bits = 0x03;  // gate of channel 2 and speaker data

constexpr unsigned beep_hz = 1000;
constexpr unsigned thud_hz = 100;
constexpr std::uint32_t long_hold_turns = 65520;
constexpr std::uint32_t short_hold_turns = 34944;
constexpr std::uint32_t pause_turns = 17472;

void speaker_on(unsigned frequency_hz) {
    const unsigned divisor = pc::timer_input_hz / frequency_hz;
    pc::port_out(timer_channel_2, static_cast<Byte>(divisor & 0xFF));
    pc::port_out(timer_channel_2, static_cast<Byte>(divisor >> 8));
    pc::port_out(system_control, static_cast<Byte>(pc::port_in(system_control) | speaker_bits));
}

void speaker_off() {
    pc::port_out(system_control, static_cast<Byte>(pc::port_in(system_control) & ~speaker_bits));
}

void hold(std::uint32_t turns) { pc::machine().busy_wait(turns); }

void long_tone(unsigned frequency_hz) {
    speaker_on(frequency_hz);
    hold(long_hold_turns);
    hold(long_hold_turns);
    speaker_off();
}

}  // namespace

ReturnCode SND_BEEP() {
    long_tone(beep_hz);
    return 0;
}

ReturnCode SND_THUD() {
    long_tone(thud_hz);
    return 0;
}

ReturnCode SND_BEEP_BEEP_BEEP() {
    for (int i = 0; i < 3; ++i) {
        speaker_on(beep_hz);
        hold(short_hold_turns);
        speaker_off();
        hold(pause_turns);
    }
    return 0;
}

}  // namespace svc
