// The noted temporary files, in fixed slots that a signal handler reads.

#include "temporary_files.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>

namespace pc::dos {

namespace {

struct Slot {
    std::array<char, PATH_MAX> path;  // NUL-terminated
    std::atomic<bool> taken;
};

std::array<Slot, most_temporary_files> slots{};

}  // namespace

int note_temporary_file(std::string_view path) {
    if (path.size() >= PATH_MAX) return -1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (slot.taken) continue;
        std::copy(path.begin(), path.end(), slot.path.begin());
        slot.path[path.size()] = '\0';
        slot.taken = true;
        return static_cast<int>(i);
    }
    return -1;
}

void forget_temporary_file(int slot) {
    if (slot >= 0) slots[static_cast<std::size_t>(slot)].taken = false;
}

void remove_temporary_files() {
    const int saved_errno = errno;
    for (const Slot& slot : slots)
        if (slot.taken) ::unlink(slot.path.data());
    errno = saved_errno;
}

}  // namespace pc::dos
