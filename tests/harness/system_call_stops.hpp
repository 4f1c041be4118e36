#pragma once
// A signal sent to a child at one chosen moment: the child is traced and
// stopped at each of its system calls, on the way in and on the way out, and
// the signal is sent at stop number `at`.  What signal handlers see changes
// only at system calls (and at steps of the program's own between them), so
// a loop over every stop of a run tries every different moment there is.

#include <sys/types.h>

#include <functional>

namespace harness {

struct TracedEnd {
    int ended_by = 0;       // the signal that ended the child, 0 if none did
    int stops_passed = 0;   // the system call stops before the signal was sent
    bool finished = false;  // `finished` held before stop `at` was reached
};

// The child has asked to be traced (PTRACE_TRACEME) and stopped itself
// (raise(SIGSTOP), or an exec).  It is let go from that stop to stop number
// `at` (stop 0 is that first one), or to the first stop at which
// `finished()` holds, whichever comes first; there it gets the signal, is
// let go untraced, and is waited for.  A child that ends before gets no
// signal.  Other signals that come to the child meanwhile are passed on.
TracedEnd signal_at_system_call_stop(pid_t child, int signal_number, int at,
                                     const std::function<bool()>& finished = [] { return false; });

}  // namespace harness
