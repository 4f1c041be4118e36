#pragma once
// The front end of the tests: keys and shift-state changes come from a
// script, one event each time a program polls or waits.  A program that asks
// for input once the script is used up gets ScriptExhausted, so no test can
// hang on a loop that waits for a key.

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "front_end.hpp"
#include "keyboard.hpp"

namespace pc {

struct ScriptEvent {
    enum class Kind { key, hold, release, toggle };
    Kind kind = Kind::key;
    Key key{};               // for key
    std::uint8_t bits = 0;   // shift-state bits for hold, release and toggle

    static ScriptEvent press(Key k) { return {Kind::key, k, 0}; }
    static ScriptEvent hold(std::uint8_t b) { return {Kind::hold, {}, b}; }
    static ScriptEvent release(std::uint8_t b) { return {Kind::release, {}, b}; }
    static ScriptEvent toggle(std::uint8_t b) { return {Kind::toggle, {}, b}; }
    bool operator==(const ScriptEvent&) const = default;
};

class ScriptExhausted : public std::runtime_error {
public:
    ScriptExhausted() : std::runtime_error("the key script is used up and the program asks for input") {}
};

class HeadlessFrontEnd : public FrontEnd {
public:
    explicit HeadlessFrontEnd(std::vector<ScriptEvent> script = {}) : script_(std::move(script)) {}

    void wait_for_key() override;   // plays events until a key is pressed
    void poll_input() override;     // plays one event
    std::size_t events_left() const { return script_.size() - next_; }

private:
    void play_next();
    std::vector<ScriptEvent> script_;
    std::size_t next_ = 0;
};

}  // namespace pc
