#include "report_drain.hpp"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

#include "pc/terminal/signal_safe_write.hpp"

namespace pc::terminal {

namespace {

constexpr std::uint8_t escape = 0x1B;

// Whether the start-up answer is still to come; a signal handler's drain
// reads it and clears it.
volatile std::sig_atomic_t start_up_answer_outstanding = 0;

// Follows the bytes, one at a time, for the end of a DA1 answer:
// ESC [ ? then digits and semicolons, then c.  Anything else starts over
// (ESC [ > ... c is the secondary attributes; ESC [ ? ... u the kitty flags).
class AnswerEnd {
public:
    // True when `byte` ends an answer.
    bool ends_with(std::uint8_t byte) {
        switch (state_) {
        case State::outside: break;
        case State::after_escape:
            if (byte == '[') return advance(State::after_introducer);
            break;
        case State::after_introducer:
            if (byte == '?') return advance(State::in_parameters);
            break;
        case State::in_parameters:
            if ((byte >= '0' && byte <= '9') || byte == ';') return false;
            if (byte == 'c') {
                state_ = State::outside;
                return true;
            }
            break;
        }
        state_ = byte == escape ? State::after_escape : State::outside;
        return false;
    }

private:
    enum class State { outside, after_escape, after_introducer, in_parameters };
    bool advance(State next) {
        state_ = next;
        return false;
    }
    State state_ = State::outside;
};

std::int64_t monotonic_milliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

void set_start_up_answer_outstanding(bool outstanding) { start_up_answer_outstanding = outstanding ? 1 : 0; }

void drop_reports_up_to_last_answer(int fd) {
    if (!write_whole(fd, device_attributes_question)) return;
    const std::int64_t deadline = monotonic_milliseconds() + last_answer_limit.count();
    AnswerEnd answer;
    for (;;) {
        const std::int64_t left = deadline - monotonic_milliseconds();
        if (left <= 0) return;
        pollfd terminal{.fd = fd, .events = POLLIN, .revents = 0};
        const int ready = ::poll(&terminal, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (terminal.revents & POLLIN) == 0) return;
        std::uint8_t byte = 0;
        const ssize_t n = ::read(fd, &byte, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return;
        if (!answer.ends_with(byte)) continue;
        // The terminal answers in order: the start-up question's answer first.
        if (start_up_answer_outstanding == 0) return;
        start_up_answer_outstanding = 0;
    }
}

}  // namespace pc::terminal
