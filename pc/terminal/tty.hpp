#pragma once
// The controlling terminal, in raw mode from open() until restore().

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>

#include <termios.h>

namespace pc::terminal {

struct TerminalSize {
    int rows = 0;
    int columns = 0;
};

// The terminal is gone: it hung up, or it can no longer be read.
class TerminalHungUp : public std::runtime_error {
public:
    TerminalHungUp() : std::runtime_error("the terminal hung up") {}
};

class Tty {
public:
    // The process's controlling terminal (/dev/tty); throws std::runtime_error
    // when there is none.
    static std::unique_ptr<Tty> open();
    ~Tty();
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    int fd() const { return fd_; }
    const termios& saved_mode() const { return saved_; }

    // Writes every byte, waiting out a full output queue.
    void write_all(std::string_view bytes) const;
    // Reads what is there, waiting at most `timeout` for the first byte (a
    // negative timeout waits for ever) or until `wake_fd` (when not -1)
    // becomes readable; 0 when nothing came.  Throws TerminalHungUp when the
    // terminal is gone.
    std::size_t read_some(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout,
                          int wake_fd = -1) const;

    // The terminal's size; 25 x 80 where it tells none (a pty never sized
    // tells 0 x 0).
    TerminalSize size() const;

    // Puts the terminal's mode back as it was before open(); idempotent.
    void restore();

private:
    Tty(int fd, const termios& saved);
    int fd_;
    termios saved_;
    bool raw_ = true;
};

}  // namespace pc::terminal
