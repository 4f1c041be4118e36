#pragma once
// The ending signals: every signal whose default action ends the process,
// but SIGKILL, which no program can catch or hold, and SIGXFSZ, which the
// terminal front end ignores.  Where the terminal's handlers are installed
// (pc/terminal/signals.hpp) each of them ends the process through them;
// holding the signals back makes a few steps one as far as those handlers
// can tell.

#include <signal.h>

#include <array>

namespace pc {

inline constexpr std::array ending_signals = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGPIPE,
    SIGPWR, SIGIO, SIGSTKFLT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

// The signals above and the real-time signals.
template <class F>
void for_each_ending_signal(F f) {
    for (int s : ending_signals) f(s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) f(s);
}

sigset_t ending_signal_set();

// The ending signals held back (blocked) in this thread for the life of the
// object; one that comes meanwhile is taken when the object goes.  Nested,
// the inner one gives back the outer one's mask.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

}  // namespace pc
