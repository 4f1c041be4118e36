#include "signals.hpp"

#include <fcntl.h>
#include <linux/kd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <csignal>

namespace pc::terminal {

namespace {

constexpr std::array ending_signals = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM,
                                       SIGPROF, SIGXCPU,   SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGSYS,
                                       SIGTRAP};

// What the handlers need, set before they are installed; a handler only
// reads it (and writes the resize pipe).
int restore_fd = -1;
termios restore_mode{};
std::array<char, 256> restore_bytes{};
std::size_t restore_length = 0;
bool stop_tone = false;
std::array<int, 2> resize_pipe = {-1, -1};
// Set with each byte into the pipe: a look at it needs no system call.
volatile std::sig_atomic_t resize_noted = 0;
bool installed = false;

// The handlers' own stack: one that overflowed cannot run them.
alignas(16) std::array<char, 64 * 1024> handler_stack;

void restore_terminal() {
    if (restore_fd < 0) return;
    if (stop_tone) ::ioctl(restore_fd, KIOCSOUND, 0UL);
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

void on_resize(int) {
    const int saved_errno = errno;
    const char byte = 1;
    resize_noted = 1;
    // A full pipe already tells the change.
    [[maybe_unused]] const ssize_t n = ::write(resize_pipe[1], &byte, 1);
    errno = saved_errno;
}

sigset_t ending_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : ending_signals) sigaddset(&set, s);
    return set;
}

}  // namespace

void install_restore_handlers(int fd, const termios& saved_mode, std::string_view restore_output,
                              bool linux_console) {
    assert(!installed);
    restore_fd = fd;
    restore_mode = saved_mode;
    restore_length = std::min(restore_output.size(), restore_bytes.size());
    std::copy_n(restore_output.begin(), restore_length, restore_bytes.begin());
    stop_tone = linux_console;
    if (::pipe2(resize_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) resize_pipe = {-1, -1};

    stack_t stack{};
    stack.ss_sp = handler_stack.data();
    stack.ss_size = handler_stack.size();
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = on_ending_signal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int s : ending_signals) ::sigaction(s, &action, nullptr);

    struct sigaction resize {};
    sigemptyset(&resize.sa_mask);
    resize.sa_handler = on_resize;
    resize.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &resize, nullptr);
    ::signal(SIGXFSZ, SIG_IGN);
    installed = true;
}

void remove_restore_handlers() {
    if (!installed) return;
    for (int s : ending_signals) ::signal(s, SIG_DFL);
    ::signal(SIGWINCH, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    stack_t stack{};
    stack.ss_flags = SS_DISABLE;
    ::sigaltstack(&stack, nullptr);
    for (int& end : resize_pipe) {
        if (end >= 0) ::close(end);
        end = -1;
    }
    restore_fd = -1;
    installed = false;
}

EndingSignalsHeld::EndingSignalsHeld() {
    const sigset_t set = ending_set();
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

int resize_fd() { return resize_pipe[0]; }

bool take_resize() {
    if (resize_pipe[0] < 0 || resize_noted == 0) return false;
    resize_noted = 0;
    std::array<char, 64> drain{};
    while (::read(resize_pipe[0], drain.data(), drain.size()) > 0) {
    }
    return true;
}

}  // namespace pc::terminal
