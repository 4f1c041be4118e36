#include "cp437.hpp"

#include <cstddef>
#include <type_traits>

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

}  // namespace pc
