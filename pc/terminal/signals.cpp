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

#include "pc/ending_signals.hpp"
#include "pc/rescue.hpp"
#include "pc/temporary_files.hpp"
#include "pc/terminal/report_drain.hpp"
#include "pc/terminal/signal_safe_write.hpp"

namespace pc::terminal {

namespace {

// What the handlers need, set before they are installed; a handler only
// reads it (and writes the resize pipe).
int restore_fd = -1;
termios restore_mode{};
std::array<char, 256> restore_bytes{};
std::size_t restore_length = 0;
termios resume_mode{};  // the program's own mode, taken again after a stop
std::array<char, 256> resume_bytes{};
std::size_t resume_length = 0;
bool stop_tone = false;
// What each signal did before the handlers were put in (libcob's own
// handlers in a COBOL program, SIG_IGN under nohup), given back when the
// terminal is and after the work of an ending signal.
std::array<struct sigaction, NSIG> previous_actions{};
std::array<int, 2> resize_pipe = {-1, -1};
// Set with each byte into the pipe: a look at it needs no system call.
volatile std::sig_atomic_t resize_noted = 0;
bool installed = false;
// Set once the terminal is given back whole, until it is taken again after a
// stop.  A later ending signal (the abort of a handler that ran after ours)
// leaves it alone: the shell's keys may be in its input by then.
volatile std::sig_atomic_t given_back = 0;

// The handlers' own stack: one that overflowed cannot run them.
alignas(16) std::array<char, 64 * 1024> handler_stack;

void restore_terminal() {
    if (restore_fd < 0 || given_back != 0) return;
    if (stop_tone) ::ioctl(restore_fd, KIOCSOUND, 0UL);
    write_whole(restore_fd, {restore_bytes.data(), restore_length});
    drop_reports_up_to_last_answer(restore_fd);
    ::tcsetattr(restore_fd, TCSANOW, &restore_mode);
    given_back = 1;
}

void on_ending_signal(int signal_number) {
    // The files first, as the terminal may be gone already: the temporary
    // files of replacements not committed go, their old files stay; then the
    // rescue, which on a full disk may need the room they took.
    dos::remove_temporary_files();
    write_rescue_file();
    restore_terminal();
    // Then what the signal did before: end the process, or the handler that
    // was there (it runs once this one returns, the signal being held).
    ::sigaction(signal_number, &previous_actions[static_cast<std::size_t>(signal_number)], nullptr);
    ::raise(signal_number);
}

void on_resize(int);

// A stop asked from outside (a shell's job control, kill -TSTP): the
// terminal is given back, the process stops as a job does, and once it is
// continued it takes the terminal again and has the whole screen drawn anew.
void on_stop(int) {
    const int saved_errno = errno;
    restore_terminal();
    ::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);
    // Continued.  The shell's mode now is the one to give back at the end.
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = on_stop;
    action.sa_flags = SA_RESTART | SA_ONSTACK;
    ::sigaction(SIGTSTP, &action, nullptr);
    if (restore_fd >= 0) {
        ::tcgetattr(restore_fd, &restore_mode);
        ::tcsetattr(restore_fd, TCSANOW, &resume_mode);
        given_back = 0;
        write_whole(restore_fd, {resume_bytes.data(), resume_length});
    }
    on_resize(SIGCONT);
    errno = saved_errno;
}

void on_resize(int) {
    const int saved_errno = errno;
    const char byte = 1;
    resize_noted = 1;
    // A full pipe already tells the change.
    [[maybe_unused]] const ssize_t n = ::write(resize_pipe[1], &byte, 1);
    errno = saved_errno;
}

}  // namespace

void set_resume_output(std::string_view resume_output) {
    resume_length = std::min(resume_output.size(), resume_bytes.size());
    std::copy_n(resume_output.begin(), resume_length, resume_bytes.begin());
}

void install_restore_handlers(int fd, const termios& saved_mode, std::string_view restore_output,
                              bool linux_console) {
    assert(!installed);
    restore_fd = fd;
    restore_mode = saved_mode;
    restore_length = std::min(restore_output.size(), restore_bytes.size());
    std::copy_n(restore_output.begin(), restore_length, restore_bytes.begin());
    stop_tone = linux_console;
    given_back = 0;
    if (::pipe2(resize_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) resize_pipe = {-1, -1};

    stack_t stack{};
    stack.ss_sp = handler_stack.data();
    stack.ss_size = handler_stack.size();
    ::sigaltstack(&stack, nullptr);

    // A signal ignored before stays ignored.  While one handler runs the
    // other ending signals wait, so that the rescue and the restore are
    // done once, whole.
    struct sigaction action {};
    action.sa_mask = ending_signal_set();
    action.sa_handler = on_ending_signal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for_each_ending_signal([&action](int s) {
        struct sigaction& previous = previous_actions[static_cast<std::size_t>(s)];
        ::sigaction(s, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN || (previous.sa_flags & SA_SIGINFO) != 0) ::sigaction(s, &action, nullptr);
    });
    for (int s : {SIGTSTP, SIGWINCH, SIGXFSZ}) ::sigaction(s, nullptr, &previous_actions[static_cast<std::size_t>(s)]);

    ::tcgetattr(fd, &resume_mode);
    struct sigaction stop {};
    sigemptyset(&stop.sa_mask);
    stop.sa_handler = on_stop;
    stop.sa_flags = SA_RESTART | SA_ONSTACK;
    ::sigaction(SIGTSTP, &stop, nullptr);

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
    const auto give_back = [](int s) { ::sigaction(s, &previous_actions[static_cast<std::size_t>(s)], nullptr); };
    for_each_ending_signal(give_back);
    for (int s : {SIGTSTP, SIGWINCH, SIGXFSZ}) give_back(s);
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
