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

// Where the front end's bytes go and its input comes from: the terminal
// itself (Tty), or in tests and benchmarks a stand-in that plays input and
// counts what is written.
class Connection {
public:
    virtual ~Connection() = default;

    // Writes every byte, waiting out a full output queue.
    virtual void write_all(std::string_view bytes) const = 0;
    // Reads what is there, waiting at most `timeout` for the first byte (a
    // negative timeout waits for ever) or until `wake_fd` (when not -1)
    // becomes readable; 0 when nothing came.  Throws TerminalHungUp when the
    // terminal is gone.
    virtual std::size_t read_some(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout,
                                  int wake_fd = -1) const = 0;
    // The terminal's size; 25 x 80 where it tells none (a pty never sized
    // tells 0 x 0).
    virtual TerminalSize size() const = 0;
    // The terminal's descriptor, for what only a real terminal does; -1 for
    // a stand-in.
    virtual int fd() const { return -1; }
    // Reads and drops what the terminal sent that the program did not read,
    // up to the answer of a last question (see report_drain.hpp); once the
    // keyboard protocol is off, before restore().
    virtual void drop_reports() {}
    // Puts the terminal's mode back as it was; idempotent.
    virtual void restore() {}
};

class Tty final : public Connection {
public:
    // The process's controlling terminal (/dev/tty); throws std::runtime_error
    // when there is none.
    static std::unique_ptr<Tty> open();
    ~Tty();
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    int fd() const override { return fd_; }
    const termios& saved_mode() const { return saved_; }

    void write_all(std::string_view bytes) const override;
    std::size_t read_some(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout,
                          int wake_fd = -1) const override;
    TerminalSize size() const override;
    // Nothing once the mode is given back: the shell's keys may be there.
    void drop_reports() override;
    // Puts the terminal's mode back as it was before open(); idempotent.
    void restore() override;

private:
    Tty(int fd, const termios& saved);
    int fd_;
    termios saved_;
    bool raw_ = true;
};

}  // namespace pc::terminal
