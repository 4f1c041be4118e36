#include "cp437.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "utf8.hpp"

namespace pc {

namespace {

// The UTF-8 bytes of one glyph, held in place: the table below is built at
// compile time and needs no destructor, so it can be read at any point of the
// process's end, whatever else is being destroyed then.
struct Utf8Glyph {
    char bytes[3];
    unsigned char size;
};

static_assert(std::is_trivially_destructible_v<Utf8Glyph>);

constexpr Utf8Glyph utf8(char32_t c) {
    if (c < 0x80) return {{static_cast<char>(c), 0, 0}, 1};
    if (c < 0x800)
        return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
    return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))},
            3};
}

constexpr std::array<Utf8Glyph, 256> glyphs_utf8 = [] {
    std::array<Utf8Glyph, 256> g{};
    for (std::size_t i = 0; i < g.size(); ++i) g[i] = utf8(cp437_to_unicode[i]);
    return g;
}();

}  // namespace

std::string_view cp437_glyph_utf8(unsigned char byte) {
    const Utf8Glyph& g = glyphs_utf8[byte];
    return {g.bytes, g.size};
}

std::optional<unsigned char> cp437_from_unicode(char32_t character) {
    if (character < 0x80) return static_cast<unsigned char>(character);
    for (std::size_t i = 0; i < cp437_to_unicode.size(); ++i)
        if (cp437_to_unicode[i] == character) return static_cast<unsigned char>(i);
    return std::nullopt;
}

std::string cp437_to_utf8(std::string_view text) {
    std::string utf8;
    for (const char byte : text) utf8 += cp437_glyph_utf8(static_cast<unsigned char>(byte));
    return utf8;
}

std::optional<std::string> cp437_from_utf8(std::string_view text) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::string cp437;
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8 u = utf8_at(bytes.subspan(at));
        if (u.status != Utf8::Status::complete) return std::nullopt;
        const std::optional<unsigned char> byte = cp437_from_unicode(u.character);
        if (!byte) return std::nullopt;
        cp437 += static_cast<char>(*byte);
        at += u.length;
    }
    return cp437;
}

}  // namespace pc
