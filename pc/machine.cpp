#include "machine.hpp"

#include "headless.hpp"

namespace pc {

Machine::Machine() : front_end_(std::make_unique<HeadlessFrontEnd>()) { reset(); }

Machine::~Machine() {
    // The front end may still look at the machine while it lets go (the
    // terminal keeps the text the program left on its screen).
    front_end_.reset();
}

void Machine::reset(Adapter adapter) {
    const bool was_sounding = speaker.sounding();
    video.reset(adapter);
    keyboard.reset();
    speaker.reset();
    files.close_all();
    clock_ = std::chrono::microseconds{0};
    // The front end shows the machine as it is now.
    if (was_sounding) front_end_->speaker_off();
    front_end_->video_changed();
}

std::unique_ptr<FrontEnd> Machine::attach(std::unique_ptr<FrontEnd> front_end) {
    if (!front_end) front_end = std::make_unique<HeadlessFrontEnd>();
    std::swap(front_end_, front_end);
    return front_end;
}

void Machine::busy_wait(std::uint32_t turns) {
    const auto duration = busy_loop_turn * turns;
    clock_ += duration;
    front_end_->busy_wait(duration);
}

Machine& machine() {
    static Machine the_machine;
    return the_machine;
}

}  // namespace pc
