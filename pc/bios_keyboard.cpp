// The keyboard BIOS (INT 16h).  When the queue is empty the front end is
// asked for input: a wait blocks until a key arrives, a poll waits until
// something may have changed (FrontEnd::poll_input) and returns.

#include "bios.hpp"
#include "machine.hpp"

namespace pc::bios {

Key wait_for_key() {
    auto& pc = machine();
    while (!pc.keyboard.has_key()) pc.front_end().wait_for_key();
    return pc.keyboard.take();
}

bool key_waiting() {
    auto& pc = machine();
    if (!pc.keyboard.has_key()) pc.front_end().poll_input();
    return pc.keyboard.has_key();
}

std::uint8_t shift_flags() { return machine().keyboard.shift_state(); }

}  // namespace pc::bios
