#pragma once
// What drives the PC: the terminal a person uses, or a script in a test.
// The machine calls its front end whenever a program waits for input, draws,
// or sounds the speaker; the front end answers by pressing keys and changing
// the shift state on the machine's keyboard.

#include <chrono>
#include <cstdint>

namespace pc {

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // The keyboard queue is empty and a program waits for a key: block until
    // the front end has pressed at least one key.
    virtual void wait_for_key() = 0;

    // A program polls and the queue is empty: wait until something may have
    // changed (input, a signal, a timer that matters to the keyboard, such
    // as a modifier to let go), then return, with or without a key.  A
    // program that polls in a loop so sleeps while nothing happens.
    virtual void poll_input() = 0;

    // Video memory, the cursor, the mode or the blink setting changed.
    virtual void video_changed() {}

    // The video BIOS scrolled whole rows of the page on show: rows top to
    // bottom (0-based) moved up by `lines` (down when negative), the rows
    // brought in blank in `fill_attribute`.  A change of video memory like
    // any other, which a terminal can make as a scroll of its own.
    virtual void rows_scrolled(int /*top*/, int /*bottom*/, int /*lines*/, std::uint8_t /*fill_attribute*/) {
        video_changed();
    }

    // The speaker starts sounding a tone, or falls silent.
    virtual void speaker_on(unsigned /*frequency_hz*/) {}
    virtual void speaker_off() {}

    // A program holds the processor in a counting loop for this long.
    virtual void busy_wait(std::chrono::microseconds /*duration*/) {}
};

}  // namespace pc
