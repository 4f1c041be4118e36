#pragma once
// The PC speaker behind timer channel 2 (port 42h) and the gate port 61h.
// Every tone it sounds is logged with its frequency and how long it lasted.

#include <chrono>
#include <cstdint>
#include <vector>

namespace pc {

inline constexpr unsigned timer_input_hz = 1193182;

struct Tone {
    unsigned frequency_hz = 0;
    std::chrono::microseconds duration{0};
    bool operator==(const Tone&) const = default;
};

class Speaker {
public:
    void reset();

    // Port 42h: the divisor of channel 2, low byte first, then high byte.
    void write_divisor_byte(std::uint8_t byte);
    // Port 43h selected channel 2: its next divisor byte is the low one.
    void select_channel_2() { high_byte_next_ = false; }
    // Port 61h: bit 0 gates channel 2, bit 1 drives the speaker; the tone
    // sounds while both are set.  `now` is the machine's clock.
    enum class Change { none, started, stopped };
    Change write_gate(std::uint8_t value, std::chrono::microseconds now);
    std::uint8_t gate() const { return gate_; }
    bool sounding() const { return sounding_; }

    unsigned frequency_hz() const;
    const std::vector<Tone>& log() const { return log_; }
    void clear_log() { log_.clear(); }

private:
    std::uint16_t divisor_ = 0;
    bool high_byte_next_ = false;
    std::uint8_t gate_ = 0;
    bool sounding_ = false;
    std::chrono::microseconds started_{0};
    unsigned sounding_frequency_ = 0;
    std::vector<Tone> log_;
};

}  // namespace pc
