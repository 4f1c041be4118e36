#include "ending_signals.hpp"

#include <pthread.h>

#include <cerrno>

namespace pc {

sigset_t ending_signal_set() {
    sigset_t set;
    sigemptyset(&set);
    for_each_ending_signal([&set](int s) { sigaddset(&set, s); });
    return set;
}

EndingSignalsHeld::EndingSignalsHeld() {
    const sigset_t set = ending_signal_set();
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
