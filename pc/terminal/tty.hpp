#pragma once
// The controlling terminal, in raw mode from open() until restore().

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include <termios.h>

namespace pc::terminal {

struct TerminalSize {
    int rows = 0;
    int columns = 0;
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
    // negative timeout waits for ever); 0 when nothing came.
    std::size_t read_some(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) const;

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
