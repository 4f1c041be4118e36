#pragma once
// The keyboard as the BIOS keeps it: a queue of keys, each a character code
// and a scan code, and the shift-state byte.

#include <cstdint>
#include <deque>

namespace pc {

struct Key {
    std::uint8_t character = 0;
    std::uint8_t scan_code = 0;
    bool operator==(const Key&) const = default;
};

// Bits of the BIOS shift-state byte.
namespace shift {
inline constexpr std::uint8_t right_shift = 0x01;
inline constexpr std::uint8_t left_shift = 0x02;
inline constexpr std::uint8_t ctrl = 0x04;
inline constexpr std::uint8_t alt = 0x08;
inline constexpr std::uint8_t scroll_lock = 0x10;
inline constexpr std::uint8_t num_lock = 0x20;
inline constexpr std::uint8_t caps_lock = 0x40;
inline constexpr std::uint8_t insert = 0x80;
}  // namespace shift

inline constexpr std::uint8_t ins_scan_code = 0x52;

class Keyboard {
public:
    void reset();

    // A key goes down: the Ins key toggles the Insert bit, as the BIOS does,
    // and every key joins the queue.
    void press(Key key);

    bool has_key() const { return !queue_.empty(); }
    Key take();  // the oldest key; the queue must not be empty
    std::size_t waiting() const { return queue_.size(); }

    std::uint8_t shift_state() const { return shift_state_; }
    void set_shift_state(std::uint8_t state) { shift_state_ = state; }

private:
    std::deque<Key> queue_;
    std::uint8_t shift_state_ = 0;
};

}  // namespace pc
