#include "cp437.hpp"

#include <string>

namespace pc {

namespace {

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

const std::array<std::string, 256>& glyphs_utf8() {
    static const std::array<std::string, 256> glyphs = [] {
        std::array<std::string, 256> g;
        for (std::size_t i = 0; i < g.size(); ++i) g[i] = utf8(cp437_to_unicode[i]);
        return g;
    }();
    return glyphs;
}

}  // namespace

std::string_view cp437_glyph_utf8(unsigned char byte) { return glyphs_utf8()[byte]; }

std::optional<unsigned char> cp437_from_unicode(char32_t character) {
    if (character < 0x80) return static_cast<unsigned char>(character);
    for (std::size_t i = 0; i < cp437_to_unicode.size(); ++i)
        if (cp437_to_unicode[i] == character) return static_cast<unsigned char>(i);
    return std::nullopt;
}

}  // namespace pc
