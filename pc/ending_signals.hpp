#pragma once
// The ending signals: every signal whose default action ends the process,
// but SIGKILL, which no program can catch or hold, and SIGXFSZ, which the
// terminal front end ignores.  Where the terminal's handlers are installed
// (pc/terminal/signals.hpp) each of them ends the process through them;
// holding the sent ones back makes a few steps one as far as those handlers
// can tell, and a fault in those steps still reaches them.

#include <signal.h>

#include <array>

namespace pc {

// How an ending signal comes, which decides whether it may be held back.
enum class Arrival {
    // Sent: by another process, the terminal, a timer, the system on a
    // broken pipe.  It can wait while held.
    sent,
    // Raised by the thread's own step: a fault, or abort().  It is never
    // held: a fault's signal that comes blocked ends the process by its
    // default action at once, past every handler.
    own_step,
};

struct EndingSignal {
    int number;
    Arrival arrival;
};

inline constexpr std::array ending_signals = {
    EndingSignal{.number = SIGINT, .arrival = Arrival::sent},
    EndingSignal{.number = SIGTERM, .arrival = Arrival::sent},
    EndingSignal{.number = SIGHUP, .arrival = Arrival::sent},
    EndingSignal{.number = SIGQUIT, .arrival = Arrival::sent},
    EndingSignal{.number = SIGALRM, .arrival = Arrival::sent},
    EndingSignal{.number = SIGUSR1, .arrival = Arrival::sent},
    EndingSignal{.number = SIGUSR2, .arrival = Arrival::sent},
    EndingSignal{.number = SIGVTALRM, .arrival = Arrival::sent},
    EndingSignal{.number = SIGPROF, .arrival = Arrival::sent},
    EndingSignal{.number = SIGXCPU, .arrival = Arrival::sent},
    EndingSignal{.number = SIGPIPE, .arrival = Arrival::sent},
    EndingSignal{.number = SIGPWR, .arrival = Arrival::sent},
    EndingSignal{.number = SIGIO, .arrival = Arrival::sent},
    EndingSignal{.number = SIGSTKFLT, .arrival = Arrival::sent},
    EndingSignal{.number = SIGSEGV, .arrival = Arrival::own_step},
    EndingSignal{.number = SIGBUS, .arrival = Arrival::own_step},
    EndingSignal{.number = SIGFPE, .arrival = Arrival::own_step},
    EndingSignal{.number = SIGILL, .arrival = Arrival::own_step},
    EndingSignal{.number = SIGSYS, .arrival = Arrival::own_step},
    EndingSignal{.number = SIGTRAP, .arrival = Arrival::own_step},
    // Not every C library's abort() unblocks it before it raises it (musl's
    // does not): held, an abort in the held steps would pass the handlers.
    EndingSignal{.number = SIGABRT, .arrival = Arrival::own_step},
};

// The signals above and the real-time signals.
template <class F>
void for_each_ending_signal(F f) {
    for (const EndingSignal& s : ending_signals) f(s.number);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) f(s);
}

sigset_t ending_signal_set();

// The sent ending signals (the real-time ones too) held back (blocked) in
// this thread for the life of the object; one that comes meanwhile is taken
// when the object goes.  Nested, the inner one gives back the outer one's
// mask.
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
