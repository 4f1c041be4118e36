// The DOS environment block, built afresh from the process environment at
// every call, so that a program sees the variables as they are now.  The
// block is CP437 text, as a DOS program reads it: a value that names a file
// (COBDIR) names it again when the program hands it to the file services.
// A variable that is not valid UTF-8, or holds a character CP437 lacks, has
// no such form and is left out.

#include <unistd.h>

#include "cp437.hpp"
#include "dos_files.hpp"

namespace pc::dos {

std::vector<std::uint8_t> environment_block() {
    std::vector<std::uint8_t> block;
    for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
        const std::optional<std::string> text = cp437_from_utf8(*variable);
        if (!text) continue;
        block.insert(block.end(), text->begin(), text->end());
        block.push_back(0);
    }
    block.push_back(0);
    return block;
}

}  // namespace pc::dos
