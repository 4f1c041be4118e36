#pragma once
// Small text helpers the generators share.

#include <array>
#include <string>
#include <string_view>

#include "lib/bytes.hpp"

namespace gen {

// The text without its trailing blanks.
std::string trimmed(std::string_view text);
// The text with the ASCII letters a-z made upper case; other bytes are kept.
std::string ascii_upper(std::string_view text);
// The two hexadecimal digits of a byte, as the conversion service gives them.
std::array<char, 2> hex_pair(svc::Byte value);

}  // namespace gen
