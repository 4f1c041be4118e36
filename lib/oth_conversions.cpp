#include <algorithm>

#include "conversions.hpp"

namespace svc {

namespace {

Byte hex_digit(Byte nibble) {
    const Byte c = static_cast<Byte>(0x30 + nibble);
    return c >= 0x3A ? static_cast<Byte>(c + 7) : c;
}

// The inverse of hex_digit for "0"-"9" and "A"-"F"; other characters give
// what the same arithmetic gives them.
Byte digit_value(Byte c) {
    Byte v = static_cast<Byte>(c - 0x30);
    if (static_cast<signed char>(v) >= 10) v = static_cast<Byte>(v - 7);
    return v;
}

}  // namespace

ReturnCode OTH_HEX_CHARACTER(HexCharacterField& field) {
    field[1] = hex_digit(static_cast<Byte>(field[0] >> 4));
    field[2] = hex_digit(static_cast<Byte>(field[0] & 0x0F));
    return 0;
}

ReturnCode OTH_HEX_CONVERT(HexCharacterField& field) {
    field[0] = static_cast<Byte>(digit_value(field[1]) * 16 + digit_value(field[2]));
    return 0;
}

ReturnCode OTH_UPPER_CASE(Byte length, std::span<Byte> text) {
    for (Byte& c : text.first(std::min<std::size_t>(length, text.size())))
        if (c >= 'a' && c <= 'z') c = static_cast<Byte>(c - 0x20);
    return 0;
}

ReturnCode OTH_AND_NUMBERS(const Word& a, const Word& b, Word& result) {
    write_be(result, read_be(a) & read_be(b));
    return 0;
}

ReturnCode OTH_DATA_LENGTH(std::span<const Byte> text, Byte& result) {
    if (text.empty()) {
        result = 0;
        return 0;
    }
    std::size_t position = std::min<std::size_t>(text[0], text.size() - 1);
    while (position > 0 && text[position] == ' ') --position;
    result = static_cast<Byte>(position);
    return 0;
}

}  // namespace svc
