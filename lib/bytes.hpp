#pragma once
// Big-endian numbers inside areas and files: the one pair of helpers through
// which every two- and four-byte number is read and written.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace svc {

using Byte = std::uint8_t;
using Word = std::array<Byte, 2>;   // a two-byte big-endian number
using DWord = std::array<Byte, 4>;  // a four-byte big-endian number

// The unsigned number held in bytes, most significant first (at most 4 bytes).
constexpr std::uint32_t read_be(std::span<const Byte> bytes) {
    std::uint32_t value = 0;
    for (Byte b : bytes) value = (value << 8) | b;
    return value;
}

// Stores value into bytes, most significant first; higher bits that do not fit are dropped.
constexpr void write_be(std::span<Byte> bytes, std::uint32_t value) {
    for (std::size_t i = bytes.size(); i-- > 0;) {
        bytes[i] = static_cast<Byte>(value & 0xFF);
        value >>= 8;
    }
}

constexpr Word word(std::uint16_t value) {
    Word w{};
    write_be(w, value);
    return w;
}

}  // namespace svc
