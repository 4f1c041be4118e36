#include "speaker.hpp"

namespace pc {

namespace {
constexpr std::uint8_t timer_gate_bit = 0x01;
constexpr std::uint8_t speaker_data_bit = 0x02;
}  // namespace

void Speaker::reset() {
    divisor_ = 0;
    high_byte_next_ = false;
    gate_ = 0;
    sounding_ = false;
    sounding_frequency_ = 0;
    log_.clear();
}

void Speaker::write_divisor_byte(std::uint8_t byte) {
    if (high_byte_next_)
        divisor_ = static_cast<std::uint16_t>((divisor_ & 0x00FF) | (byte << 8));
    else
        divisor_ = static_cast<std::uint16_t>((divisor_ & 0xFF00) | byte);
    high_byte_next_ = !high_byte_next_;
}

unsigned Speaker::frequency_hz() const {
    // A divisor of 0 counts as 65536, as the timer takes it.
    const unsigned divisor = divisor_ == 0 ? 65536u : divisor_;
    return timer_input_hz / divisor;
}

Speaker::Change Speaker::write_gate(std::uint8_t value, std::chrono::microseconds now) {
    gate_ = value;
    const bool on = (value & timer_gate_bit) && (value & speaker_data_bit);
    if (on == sounding_) return Change::none;
    sounding_ = on;
    if (on) {
        started_ = now;
        sounding_frequency_ = frequency_hz();
        return Change::started;
    }
    log_.push_back({sounding_frequency_, now - started_});
    return Change::stopped;
}

}  // namespace pc
