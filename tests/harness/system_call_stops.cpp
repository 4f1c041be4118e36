#include "tests/harness/system_call_stops.hpp"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>

namespace harness {

namespace {

// A stop of the traced child at a system call, as PTRACE_O_TRACESYSGOOD has it.
constexpr int system_call_stop = SIGTRAP | 0x80;

}  // namespace

TracedEnd signal_at_system_call_stop(pid_t child, int signal_number, int at, const std::function<bool()>& finished) {
    TracedEnd end;
    int status = 0;
    bool stopped = child > 0 && ::waitpid(child, &status, 0) == child && WIFSTOPPED(status);
    if (stopped) {
        ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        long pass_on = 0;  // the child's own first stop is not passed on; any other signal is
        while (stopped && end.stops_passed < at && !end.finished) {
            ::ptrace(PTRACE_SYSCALL, child, nullptr, pass_on);
            stopped = ::waitpid(child, &status, 0) == child && WIFSTOPPED(status);
            const bool at_system_call = stopped && WSTOPSIG(status) == system_call_stop;
            if (at_system_call) ++end.stops_passed;
            pass_on = stopped && !at_system_call ? WSTOPSIG(status) : 0;
            end.finished = finished();
        }
    }
    if (stopped) {
        // Sent while the child stands still, then let go: the signal comes
        // just as the child goes on from this stop.
        ::kill(child, signal_number);
        ::ptrace(PTRACE_DETACH, child, nullptr, nullptr);
        ::waitpid(child, &status, 0);
    }
    if (WIFSIGNALED(status)) end.ended_by = WTERMSIG(status);
    return end;
}

}  // namespace harness
