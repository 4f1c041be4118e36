// The DOS environment block, built afresh from the process environment at
// every call, so that a program sees the variables as they are now.

#include <unistd.h>

#include <cstring>

#include "dos_files.hpp"

namespace pc::dos {

std::vector<std::uint8_t> environment_block() {
    std::vector<std::uint8_t> block;
    for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
        const auto* text = reinterpret_cast<const std::uint8_t*>(*variable);
        block.insert(block.end(), text, text + std::strlen(*variable) + 1);  // with its NUL
    }
    block.push_back(0);
    return block;
}

}  // namespace pc::dos
