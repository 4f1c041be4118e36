#include "headless.hpp"

#include "machine.hpp"

namespace pc {

void HeadlessFrontEnd::play_next() {
    if (next_ >= script_.size()) throw ScriptExhausted();
    const ScriptEvent event = script_[next_++];
    auto& keyboard = machine().keyboard;
    switch (event.kind) {
    case ScriptEvent::Kind::key:
        keyboard.press(event.key);
        break;
    case ScriptEvent::Kind::hold:
        keyboard.set_shift_state(keyboard.shift_state() | event.bits);
        break;
    case ScriptEvent::Kind::release:
        keyboard.set_shift_state(keyboard.shift_state() & static_cast<std::uint8_t>(~event.bits));
        break;
    case ScriptEvent::Kind::toggle:
        keyboard.set_shift_state(keyboard.shift_state() ^ event.bits);
        break;
    }
}

void HeadlessFrontEnd::wait_for_key() {
    auto& keyboard = machine().keyboard;
    while (!keyboard.has_key()) play_next();
}

void HeadlessFrontEnd::poll_input() { play_next(); }

}  // namespace pc
