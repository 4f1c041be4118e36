// The restore handlers keep what the program had before them: a signal
// ignored stays ignored, a handler of the program's own (libcob's, in a
// COBOL program) runs after the terminal is given back, and every earlier
// action comes back when the handlers go.  The terminal is given back once.
// A fault in steps that hold the ending signals back still reaches them.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc/ending_signals.hpp"
#include "pc/temporary_files.hpp"
#include "pc/terminal/signals.hpp"
#include "tests/harness/temporary_directory.hpp"

namespace {

volatile std::sig_atomic_t own_handler_ran = 0;
void own_handler(int) { own_handler_ran = 1; }

sighandler_t handler_of(int signal_number) {
    struct sigaction action {};
    ::sigaction(signal_number, nullptr, &action);
    return action.sa_handler;
}

TEST(RestoreHandlers, KeepWhatTheProgramHadBefore) {
    const sighandler_t hangup_before = ::signal(SIGHUP, SIG_IGN);
    const sighandler_t user_before = ::signal(SIGUSR1, own_handler);
    const int terminal = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);

    pc::terminal::install_restore_handlers(terminal, termios{}, "", false);
    EXPECT_EQ(handler_of(SIGHUP), SIG_IGN) << "an ignored signal stays ignored";
    EXPECT_NE(handler_of(SIGUSR1), own_handler) << "the restore handler comes first";
    own_handler_ran = 0;
    ::raise(SIGUSR1);  // the restore handler, then the program's own; the process goes on
    EXPECT_EQ(own_handler_ran, 1);

    pc::terminal::remove_restore_handlers();
    EXPECT_EQ(handler_of(SIGHUP), SIG_IGN);
    EXPECT_EQ(handler_of(SIGUSR1), own_handler);
    EXPECT_EQ(handler_of(SIGTERM), SIG_DFL);

    ::close(terminal);
    ::signal(SIGHUP, hangup_before);
    ::signal(SIGUSR1, user_before);
}

volatile std::sig_atomic_t second_signal_ran = 0;
void raise_a_second_signal(int) { ::raise(SIGUSR2); }
void note_the_second_signal(int) { second_signal_ran = 1; }

// The terminal is given back once: a signal that comes after that (from a
// handler of the program's own that aborts, say) finds the shell's keys
// perhaps already in the terminal's input, and neither writes to the
// terminal nor asks it anything again.
TEST(RestoreHandlers, GiveTheTerminalBackOnce) {
    int master = -1, terminal = -1;
    ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    termios raw{};
    ::tcgetattr(terminal, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(terminal, TCSANOW, &raw);
    const sighandler_t first_before = ::signal(SIGUSR1, raise_a_second_signal);
    const sighandler_t second_before = ::signal(SIGUSR2, note_the_second_signal);

    pc::terminal::install_restore_handlers(terminal, raw, "LEAVE", false);
    const std::string answer = "\x1b[?6c";  // to the one last question, there before it
    ASSERT_EQ(::write(master, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
    second_signal_ran = 0;
    ::raise(SIGUSR1);
    EXPECT_EQ(second_signal_ran, 1);
    pc::terminal::remove_restore_handlers();

    std::string written;
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, 100) > 0) {
        char buffer[64];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        written.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(written, "LEAVE\x1b[c");

    ::signal(SIGUSR1, first_before);
    ::signal(SIGUSR2, second_before);
    ::close(terminal);
    ::close(master);
}

struct Fault {
    const char* what;
    void (*make)();
};

// A fault's signal that comes while it is blocked ends the process at once,
// past every handler: the steps that hold the ending signals back must not
// hold it.  The handlers' work shows in the temporary file they remove.
TEST(RestoreHandlers, RunOnAFaultWhileTheEndingSignalsAreHeld) {
    const Fault faults[] = {
        {"an illegal instruction", [] { __builtin_trap(); }},
        {"a write to a page that allows none",
         [] {
             void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             if (page != MAP_FAILED) *static_cast<volatile char*>(page) = 1;
         }},
    };
    const std::string temporary = "QV000000.$$$";
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        harness::TemporaryDirectory directory("quorvane-fault");
        const pid_t child = ::fork();
        if (child == 0) {
            std::ofstream(temporary) << "the new file";
            pc::dos::note_temporary_file(temporary);
            const int terminal = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
            pc::terminal::install_restore_handlers(terminal, termios{}, "", false);
            const pc::EndingSignalsHeld held;
            fault.make();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_FALSE(std::filesystem::exists(temporary)) << "the handlers did not run";
    }
}

}  // namespace
