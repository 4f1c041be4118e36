#pragma once
// The one PC of this process.  The painter and every module it loads share its
// video memory, keyboard, cursor, speaker and open files, as they did on the
// real machine.

#include <chrono>
#include <memory>

#include "dos_files.hpp"
#include "front_end.hpp"
#include "keyboard.hpp"
#include "speaker.hpp"
#include "video.hpp"

namespace pc {

// How long one turn of a program's empty counting loop lasts on this PC.
inline constexpr std::chrono::microseconds busy_loop_turn{2};

class Machine {
public:
    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Power on again: the adapter's start state, an empty keyboard, a silent
    // speaker with an empty log, no open files.  The front end stays.
    void reset(Adapter adapter = Adapter::vga);

    // Hands the machine to a front end; returns the one it had.
    std::unique_ptr<FrontEnd> attach(std::unique_ptr<FrontEnd> front_end);
    FrontEnd& front_end() { return *front_end_; }

    // A program wrote video memory or changed what the screen shows.
    void video_changed() { front_end_->video_changed(); }
    // The video BIOS scrolled whole rows of the page on show (FrontEnd::rows_scrolled).
    void rows_scrolled(int top, int bottom, int lines, std::uint8_t fill_attribute) {
        front_end_->rows_scrolled(top, bottom, lines, fill_attribute);
    }

    // A program spins in a counting loop of this many turns.
    void busy_wait(std::uint32_t turns);

    std::chrono::microseconds clock() const { return clock_; }

    Video video;
    Keyboard keyboard;
    Speaker speaker;
    dos::FileTable files;

private:
    std::unique_ptr<FrontEnd> front_end_;
    std::chrono::microseconds clock_{0};
};

Machine& machine();

}  // namespace pc
