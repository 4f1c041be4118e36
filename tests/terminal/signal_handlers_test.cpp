// The restore handlers keep what the program had before them: a signal
// ignored stays ignored, a handler of the program's own (libcob's, in a
// COBOL program) runs after the terminal is given back, and every earlier
// action comes back when the handlers go.

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>

#include "pc/terminal/signals.hpp"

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

}  // namespace
