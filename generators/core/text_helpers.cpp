#include "text_helpers.hpp"

#include "lib/areas.hpp"
#include "lib/conversions.hpp"

namespace gen {

std::string trimmed(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string ascii_upper(std::string_view text) {
    std::string u(text);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

std::array<char, 2> hex_pair(svc::Byte value) {
    svc::HexCharacterField field{value, 0, 0};
    svc::OTH_HEX_CHARACTER(field);
    return {static_cast<char>(field[1]), static_cast<char>(field[2])};
}

}  // namespace gen
