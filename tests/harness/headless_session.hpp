#pragma once
// A test's PC: powered on afresh, driven by a key script, and left with an
// empty script when the test ends so that no later test plays its keys.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pc/headless.hpp"
#include "pc/machine.hpp"
#include "screen_dump.hpp"

namespace harness {

class HeadlessSession {
public:
    // Throws std::invalid_argument for a script it cannot read, before the
    // machine is touched.
    explicit HeadlessSession(std::string_view script = "", pc::Adapter adapter = pc::Adapter::vga);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    pc::Machine& machine() const { return pc::machine(); }

    // Script events not yet played; 0 once the program took every key.
    std::size_t events_left() const { return front_end_->events_left(); }

    const std::vector<pc::Tone>& tones() const { return pc::machine().speaker.log(); }
    std::string screen(TrailingBlanks blanks = TrailingBlanks::strip) const { return screen_text(blanks); }
    std::string attributes() const { return screen_attributes(); }
    // The cursor of the page on show, and whether its shape hides it.
    pc::CursorPosition cursor() const;
    bool cursor_hidden() const { return pc::machine().video.cursor_hidden(); }

private:
    pc::HeadlessFrontEnd* front_end_;  // owned by the machine while attached
};

}  // namespace harness
