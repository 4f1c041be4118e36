#include "ending_signals.hpp"

#include <pthread.h>

#include <cerrno>

namespace pc {

namespace {

// The ending signals, or only the sent ones; the real-time signals are all
// sent.
sigset_t signal_set(bool with_own_step) {
    sigset_t set;
    sigemptyset(&set);
    for (const EndingSignal& s : ending_signals)
        if (with_own_step || s.arrival == Arrival::sent) sigaddset(&set, s.number);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&set, s);
    return set;
}

}  // namespace

sigset_t ending_signal_set() { return signal_set(true); }

EndingSignalsHeld::EndingSignalsHeld() {
    const sigset_t set = signal_set(false);
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

// errno is kept: what a call inside the held steps left there is still there
// after them.
EndingSignalsHeld::~EndingSignalsHeld() {
    const int saved_errno = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    errno = saved_errno;
}

}  // namespace pc
