#include "signals.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>

namespace pc::terminal {

namespace {

constexpr std::array ending_signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What the handlers need, set before they are installed; a handler only reads it.
int restore_fd = -1;
termios restore_mode{};
std::array<char, 256> restore_bytes{};
std::size_t restore_length = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t installed = 0;

void restore_terminal() {
    if (restore_fd < 0) return;
    std::size_t written = 0;
    while (written < restore_length) {
        const ssize_t n = ::write(restore_fd, restore_bytes.data() + written, restore_length - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::tcsetattr(restore_fd, TCSANOW, &restore_mode);
}

void on_ending_signal(int signal_number) {
    restore_terminal();
    // End as the signal would have ended the process without us.
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

void on_resize(int) { resized = 1; }

}  // namespace

void install_restore_handlers(int fd, const termios& saved_mode, std::string_view restore_output) {
    restore_fd = fd;
    restore_mode = saved_mode;
    restore_length = std::min(restore_output.size(), restore_bytes.size());
    std::copy_n(restore_output.begin(), restore_length, restore_bytes.begin());

    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = on_ending_signal;
    action.sa_flags = SA_RESETHAND;
    for (int s : ending_signals) ::sigaction(s, &action, nullptr);

    struct sigaction resize {};
    sigemptyset(&resize.sa_mask);
    resize.sa_handler = on_resize;
    resize.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &resize, nullptr);
    installed = 1;
}

void remove_restore_handlers() {
    if (!installed) return;
    for (int s : ending_signals) ::signal(s, SIG_DFL);
    ::signal(SIGWINCH, SIG_DFL);
    restore_fd = -1;
    installed = 0;
}

bool take_resize() {
    if (!resized) return false;
    resized = 0;
    return true;
}

}  // namespace pc::terminal
