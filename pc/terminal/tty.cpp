#include "tty.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <string>

#include "pc/terminal/report_drain.hpp"

namespace pc::terminal {

namespace {

// Raw input, no echo, no signals from the keyboard: Ctrl-C, Ctrl-Z and
// Ctrl-\ are keys of the PC, as they were for the programs there.  Output
// keeps no processing either; the renderer addresses every cell itself.
termios raw_mode(termios mode) {
    mode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    mode.c_cflag |= CS8;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

}  // namespace

std::unique_ptr<Tty> Tty::open() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("no terminal to run in (/dev/tty cannot be opened)");
    termios saved{};
    if (::tcgetattr(fd, &saved) != 0) {
        ::close(fd);
        throw std::runtime_error("/dev/tty is not a terminal");
    }
    const termios raw = raw_mode(saved);
    if (::tcsetattr(fd, TCSAFLUSH, &raw) != 0) {
        ::close(fd);
        throw std::runtime_error("the terminal cannot be put into raw mode");
    }
    return std::unique_ptr<Tty>(new Tty(fd, saved));
}

Tty::Tty(int fd, const termios& saved) : fd_(fd), saved_(saved) {}

Tty::~Tty() {
    restore();
    ::close(fd_);
}

void Tty::drop_reports() {
    if (raw_) drop_reports_up_to_last_answer(fd_);
}

void Tty::restore() {
    if (!raw_) return;
    ::tcsetattr(fd_, TCSADRAIN, &saved_);
    raw_ = false;
}

void Tty::write_all(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, -1);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // the terminal is gone; nothing more can be shown
        }
    }
}

std::size_t Tty::read_some(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout, int wake_fd) const {
    std::array<pollfd, 2> p = {pollfd{fd_, POLLIN, 0}, pollfd{wake_fd, POLLIN, 0}};
    const int ready = ::poll(p.data(), wake_fd >= 0 ? 2 : 1, static_cast<int>(timeout.count()));
    if (ready < 0 && errno != EINTR) throw TerminalHungUp();
    if (ready <= 0) return 0;
    if (p[0].revents & (POLLERR | POLLNVAL)) throw TerminalHungUp();
    if (!(p[0].revents & (POLLIN | POLLHUP))) return 0;
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n > 0) return static_cast<std::size_t>(n);
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) throw TerminalHungUp();
    return 0;
}

TerminalSize Tty::size() const {
    winsize ws{};
    if (::ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {25, 80};
    return {ws.ws_row, ws.ws_col};
}

}  // namespace pc::terminal
