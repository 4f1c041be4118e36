#include "linux_console.hpp"

#include <linux/kd.h>
#include <linux/tiocl.h>
#include <sys/ioctl.h>

#include "pc/keyboard.hpp"

namespace pc::terminal {

std::optional<LinuxConsole> LinuxConsole::on(int fd) {
    char type = 0;
    if (::ioctl(fd, KDGKBTYPE, &type) != 0) return std::nullopt;
    return LinuxConsole(fd);
}

std::optional<std::uint8_t> LinuxConsole::kernel_shift_state() const {
    char request = TIOCL_GETSHIFTSTATE;
    if (::ioctl(fd_, TIOCLINUX, &request) != 0) return std::nullopt;
    return static_cast<std::uint8_t>(request);
}

std::optional<std::uint8_t> LinuxConsole::lock_bits() const {
    char leds = 0;
    if (::ioctl(fd_, KDGKBLED, &leds) != 0) return std::nullopt;  // the locks, not the lamps
    std::uint8_t bits = 0;
    if (leds & LED_SCR) bits |= shift::scroll_lock;
    if (leds & LED_NUM) bits |= shift::num_lock;
    if (leds & LED_CAP) bits |= shift::caps_lock;
    return bits;
}

void LinuxConsole::start_tone(unsigned frequency_hz) const {
    // KIOCSOUND takes the timer's divisor, as the PC's channel 2 did.
    if (frequency_hz == 0) return;
    ::ioctl(fd_, KIOCSOUND, static_cast<unsigned long>(1193182 / frequency_hz));
}

void LinuxConsole::stop_tone() const { ::ioctl(fd_, KIOCSOUND, 0UL); }

}  // namespace pc::terminal
