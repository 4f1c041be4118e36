#pragma once
// The front end of a person at a terminal: video memory drawn on the
// terminal as it changes, the terminal's keys turned into the PC's keys and
// shift state, tones sounded.  The terminal is given back as it was on every
// way out, with what the program left above the cursor still on it.
//
// A frame (what changed since the last one) is drawn when the program waits:
// for a key (a read or a poll), in a delay, when a tone starts, and at exit.
// A poll returns at once; polled again in a loop with nothing drawn, it
// waits for input as a read does.
// A program that writes on without waiting (a generator's echo) is shown at
// most every frame_interval.  Idle, the front end sleeps until the terminal
// sends something, a signal comes, or a timer that matters runs out: the
// rest of an escape sequence, a modifier to let go, or the Linux console's
// shift state to look at again.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "pc/front_end.hpp"
#include "pc/terminal/input_decoder.hpp"
#include "pc/terminal/linux_console.hpp"
#include "pc/terminal/renderer.hpp"
#include "pc/terminal/tty.hpp"

namespace pc::terminal {

// How often a program that writes without waiting is shown.
inline constexpr std::chrono::milliseconds frame_interval{16};
// A frame up to this size goes out bare: the terminal takes it in one read
// and shows it whole.  A larger one is wrapped in synchronized output.
inline constexpr std::size_t small_frame_bytes = 1024;
// How often the Linux console's shift state is read while a program waits:
// often enough that a menu follows Alt or Ctrl without a lag one notices.
inline constexpr std::chrono::milliseconds console_shift_poll{50};

// The front end's time: the steady clock and real sleeps, or a clock of a
// test's own.
class TimeSource {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~TimeSource() = default;
    virtual Clock::time_point now() const { return Clock::now(); }
    virtual void sleep(std::chrono::microseconds duration);
};

class TerminalFrontEnd final : public FrontEnd {
public:
    // On the process's controlling terminal; throws std::runtime_error when there is none.
    static std::unique_ptr<TerminalFrontEnd> open();
    // On a stand-in for a terminal (tests, benchmarks): no signal handlers,
    // no Linux console; the same start, frames and input.
    static std::unique_ptr<TerminalFrontEnd> open_on(std::unique_ptr<Connection> connection,
                                                     std::unique_ptr<TimeSource> time);
    ~TerminalFrontEnd() override;

    void wait_for_key() override;
    void poll_input() override;
    void video_changed() override;
    void rows_scrolled(int top, int bottom, int lines, std::uint8_t fill_attribute) override;
    void speaker_on(unsigned frequency_hz) override;
    void speaker_off() override;
    void busy_wait(std::chrono::microseconds duration) override;

private:
    using Clock = std::chrono::steady_clock;

    TerminalFrontEnd(std::unique_ptr<Connection> tty, std::unique_ptr<TimeSource> time);
    void start();
    // Draws what changed, with `suffix` after it in the same write; true
    // when anything had changed.
    bool draw_frame(std::string_view suffix = {});
    void show_size_notice(TerminalSize size);
    // Input that is there already, or one wait: a frame, then input until
    // the first timer that matters.
    enum class Wait { no, until_something_comes };
    void wait_for_input(Wait wait);
    // Reads what the terminal sends within `timeout` and hands it to the keyboard.
    void take_input(std::chrono::milliseconds timeout);
    void deliver(const KeyboardInput& input);
    void update_shift_state();
    void leave_behind_screen_text();
    [[noreturn]] void end_on_hang_up();

    std::unique_ptr<Connection> tty_;
    std::unique_ptr<TimeSource> time_;
    std::optional<LinuxConsole> console_;
    bool truecolor_;
    InputDecoder decoder_;
    Renderer renderer_;
    TerminalSize size_;
    bool too_small_ = false;
    std::string before_next_frame_;          // the start-up clear, sent with the first frame
    Clock::time_point shown_at_{};           // the last frame, or the end of the last wait
    bool last_poll_found_nothing_ = false;   // and nothing happened since
    std::optional<Clock::time_point> pending_since_;  // the last byte the decoder holds back came then
    std::uint8_t held_ = 0;                  // Shift, Ctrl and Alt as the PC should see them
    std::optional<std::uint8_t> locks_;      // the lock states, where the terminal tells them
    std::optional<Clock::time_point> release_held_at_;  // for terminals that only tell modifiers with a key
};

// Puts the machine in the hands of a person at the controlling terminal.
void attach_terminal();

}  // namespace pc::terminal
