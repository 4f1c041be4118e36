// The noted temporary files, in fixed slots that a signal handler reads.

#include "temporary_files.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>

#include "ending_signals.hpp"

namespace pc::dos {

namespace {

struct Slot {
    std::array<char, PATH_MAX> path;  // NUL-terminated
    std::atomic<bool> taken;
};

std::array<Slot, most_temporary_files> slots{};

// Installed with SA_RESETHAND: the signal, raised again, finds its default
// action and is taken as this handler returns.
void remove_and_end(int signal_number) {
    remove_temporary_files();
    ::raise(signal_number);
}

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

void remove_temporary_files_on_ending_signals() {
    struct sigaction action {};
    action.sa_mask = ending_signal_set();  // the removal is done once
    action.sa_handler = remove_and_end;
    action.sa_flags = SA_RESETHAND;
    for_each_ending_signal([&action](int s) {
        struct sigaction previous {};
        ::sigaction(s, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) ::sigaction(s, &action, nullptr);
    });
}

}  // namespace pc::dos
