#pragma once
// The front end of a person at a terminal: video memory drawn on the
// terminal as it changes, the terminal's keys turned into the PC's keys and
// shift state, tones sounded.  The terminal is given back as it was on every
// way out, with what the program left above the cursor still on it.

#include <chrono>
#include <memory>
#include <optional>

#include "pc/front_end.hpp"
#include "pc/terminal/input_decoder.hpp"
#include "pc/terminal/linux_console.hpp"
#include "pc/terminal/renderer.hpp"
#include "pc/terminal/tty.hpp"

namespace pc::terminal {

class TerminalFrontEnd final : public FrontEnd {
public:
    // On the process's controlling terminal; throws std::runtime_error when there is none.
    static std::unique_ptr<TerminalFrontEnd> open();
    ~TerminalFrontEnd() override;

    void wait_for_key() override;
    void poll_input() override;
    void video_changed() override;
    void speaker_on(unsigned frequency_hz) override;
    void speaker_off() override;
    void busy_wait(std::chrono::microseconds duration) override;

private:
    using Clock = std::chrono::steady_clock;

    explicit TerminalFrontEnd(std::unique_ptr<Tty> tty);
    void start();
    void flush();
    void show_size_notice(TerminalSize size);
    // Reads what the terminal sends within `timeout` and hands it to the keyboard.
    void take_input(std::chrono::milliseconds timeout);
    void deliver(const KeyboardInput& input);
    void update_shift_state();
    void leave_behind_screen_text();
    [[noreturn]] void end_on_hang_up();

    std::unique_ptr<Tty> tty_;
    std::optional<LinuxConsole> console_;
    bool truecolor_;
    InputDecoder decoder_;
    Renderer renderer_;
    bool too_small_ = false;
    std::optional<Clock::time_point> pending_since_;  // the last byte the decoder holds back came then
    std::uint8_t held_ = 0;                  // Shift, Ctrl and Alt as the PC should see them
    std::optional<std::uint8_t> locks_;      // the lock states, where the terminal tells them
    std::optional<Clock::time_point> release_held_at_;  // for terminals that only tell modifiers with a key
};

// Puts the machine in the hands of a person at the controlling terminal.
void attach_terminal();

}  // namespace pc::terminal
