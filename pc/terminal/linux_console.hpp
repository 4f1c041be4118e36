#pragma once
// What the Linux console tells and does that other terminals cannot: the
// shift keys held at this moment, the lock lamps, and tones at their own
// frequency from the PC speaker.

#include <cstdint>
#include <optional>

namespace pc::terminal {

class LinuxConsole {
public:
    // The console behind fd, or nothing when fd is another kind of terminal.
    static std::optional<LinuxConsole> on(int fd);

    // The kernel's shift state (its KG_ bits), nothing when it cannot be read.
    std::optional<std::uint8_t> kernel_shift_state() const;
    // The lock states as BIOS shift-state bits (Scroll, Num, Caps Lock).
    std::optional<std::uint8_t> lock_bits() const;

    void start_tone(unsigned frequency_hz) const;
    void stop_tone() const;

private:
    explicit LinuxConsole(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace pc::terminal
