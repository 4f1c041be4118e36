#pragma once
// Work kept when the process ends without its own way out: a signal that
// ends it (a hang-up, SIGTERM, a crash, an abort) or exit() called from
// anywhere, a loaded module included.  While a Rescue lives, such an end
// first writes its parts, one after another, to a new file of the directory
// that was current when it was made, if the changed flag holds the changed
// value at that moment.  The file's name is the stem, two digits (the
// first of 00 to 99 that names no file yet) and the extension; no file
// there is ever replaced.
//
// The parts, the flag and the directory must stay valid while the Rescue
// lives; the write itself only makes system calls, so that a signal handler
// may run it.  One Rescue at a time.

#include <cstdint>
#include <span>
#include <string_view>

namespace pc {

class Rescue {
public:
    static constexpr std::size_t most_parts = 8;

    // stem: at most 6 characters; extension with its dot, at most 4.
    Rescue(std::span<const std::span<const std::uint8_t>> parts, const std::uint8_t& changed_flag,
           std::uint8_t changed_value, std::string_view stem, std::string_view extension);
    ~Rescue();
    Rescue(const Rescue&) = delete;
    Rescue& operator=(const Rescue&) = delete;
};

// Writes the rescue file now if a Rescue lives and its flag says changed,
// at most once in the life of the process.  Safe in a signal handler.
void write_rescue_file();

}  // namespace pc
