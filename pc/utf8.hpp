#pragma once
// UTF-8, read strictly: no overlong forms, no surrogates, nothing past
// U+10FFFF.

#include <cstddef>
#include <cstdint>
#include <span>

namespace pc {

struct Utf8 {
    enum class Status { complete, incomplete, invalid } status;
    char32_t character = 0;
    std::size_t length = 0;  // complete: the bytes of the character; invalid: the bytes to drop
};

// The character that the bytes begin with (an ASCII byte is its own);
// incomplete when they end inside it.  The bytes must not be empty.
Utf8 utf8_at(std::span<const std::uint8_t> bytes);

}  // namespace pc
