#include "utf8.hpp"

namespace pc {

Utf8 utf8_at(std::span<const std::uint8_t> bytes) {
    const std::uint8_t lead = bytes[0];
    std::size_t length = 0;
    char32_t character = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte: no overlong forms, no surrogates
    if (lead < 0x80) return {Utf8::Status::complete, lead, 1};
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {Utf8::Status::invalid, 0, 1};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (k == bytes.size()) return {Utf8::Status::incomplete, 0, k};
        const std::uint8_t c = bytes[k];
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return {Utf8::Status::invalid, 0, k};
        character = (character << 6) | (c & 0x3F);
    }
    return {Utf8::Status::complete, character, length};
}

}  // namespace pc
