#include "terminal_stand_in.hpp"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "pc/headless.hpp"

namespace harness {

namespace {

using namespace std::chrono_literals;

class StandInConnection final : public pc::terminal::Connection {
public:
    explicit StandInConnection(std::shared_ptr<StandInTerminal> terminal) : terminal_(std::move(terminal)) {}

    void write_all(std::string_view bytes) const override {
        ++terminal_->system_calls;
        terminal_->writes.emplace_back(bytes);
        // The device attributes come last, after the other answers.
        if (bytes.find("\x1b[c") != std::string_view::npos) {
            std::string answers;
            if (terminal_->erases_in_background) answers += "\x1bP1+r626365\x1b\\";
            answers += "\x1b[?62;22c";
            terminal_->input.push_front(answers);
        }
    }

    std::size_t read_some(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout,
                          int /*wake_fd*/) const override {
        ++terminal_->system_calls;
        terminal_->wait_timeouts.push_back(timeout);
        if (terminal_->input.empty()) {
            if (timeout < 0ms && terminal_->input_ended) throw pc::ScriptExhausted();
            if (timeout > 0ms) terminal_->now += timeout;
            return 0;
        }
        ++terminal_->system_calls;
        std::string& chunk = terminal_->input.front();
        const std::size_t n = std::min(chunk.size(), buffer.size());
        std::memcpy(buffer.data(), chunk.data(), n);
        chunk.erase(0, n);
        if (chunk.empty()) terminal_->input.pop_front();
        return n;
    }

    pc::terminal::TerminalSize size() const override {
        ++terminal_->system_calls;
        return terminal_->size;
    }

private:
    std::shared_ptr<StandInTerminal> terminal_;
};

class StandInTime final : public pc::terminal::TimeSource {
public:
    explicit StandInTime(std::shared_ptr<StandInTerminal> terminal) : terminal_(std::move(terminal)) {}
    Clock::time_point now() const override { return terminal_->now; }
    void sleep(std::chrono::microseconds duration) override { terminal_->now += duration; }

private:
    std::shared_ptr<StandInTerminal> terminal_;
};

}  // namespace

std::size_t StandInTerminal::bytes_written() const {
    return std::accumulate(writes.begin(), writes.end(), std::size_t{0},
                           [](std::size_t sum, const std::string& w) { return sum + w.size(); });
}

std::unique_ptr<pc::terminal::TerminalFrontEnd> front_end_on(const std::shared_ptr<StandInTerminal>& terminal) {
    return pc::terminal::TerminalFrontEnd::open_on(std::make_unique<StandInConnection>(terminal),
                                                   std::make_unique<StandInTime>(terminal));
}

}  // namespace harness
