#pragma once
// The terminal is given back on every way out: a signal that ends the
// process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2,
// SIGVTALRM, SIGPROF, SIGXCPU) and a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGSYS, SIGTRAP) first restore it, then end the process as the
// signal would have.  The handlers run on a stack of their own, so that a
// stack overflow is restored from too.  SIGXFSZ is ignored: a write beyond
// the file-size limit fails (disk full) instead of ending the process.  A
// change of the terminal's size is noted for the front end to pick up.

#include <string_view>

#include <signal.h>
#include <termios.h>

namespace pc::terminal {

// `restore_output` is written to fd before the saved mode is set again; at
// most 256 bytes are kept.  On the Linux console the restore also stops a
// tone.  Installed once at a time.
void install_restore_handlers(int fd, const termios& saved_mode, std::string_view restore_output,
                              bool linux_console);
void remove_restore_handlers();

// The ending signals held back (blocked) for the life of the object: from
// before the terminal is put into raw mode until the handlers are there.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// Becomes readable when the terminal's size changes; poll it beside the
// terminal, so that a change is seen even while waiting.  -1 before install.
int resize_fd();

// True once after each change of the terminal's size (or more changes).
bool take_resize();

}  // namespace pc::terminal
