#pragma once
// The terminal is given back on every way out: every signal whose default
// action ends the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM,
// SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGPIPE, SIGPWR, SIGIO,
// SIGSTKFLT, the real-time signals) and a crash (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT, SIGSYS, SIGTRAP), the ending signals of
// pc/ending_signals.hpp, first removes the temporary files of the file
// replacements not yet committed (pc/temporary_files.hpp) and writes the
// rescue file (see pc/rescue.hpp), then restores the terminal, then does
// what the signal did before the handlers came: ends the process, or runs
// the handler that was there (libcob's, in a COBOL program).  A signal
// ignored before stays ignored, and removing the handlers gives every
// earlier action back.  SIGTSTP stops the process as a job, the terminal
// given back; continued, it takes the terminal again (the resume output,
// then its own mode) and a redraw is due as after a change of size.  The
// handlers run on a stack of their own, so that a stack overflow is
// restored from too.  SIGXFSZ is ignored: a write beyond the file-size limit
// fails (disk full) instead of ending the process.  A change of the
// terminal's size is noted for the front end to pick up.

#include <string_view>

#include <termios.h>

namespace pc::terminal {

// `restore_output` is written to fd, then what the terminal sent for the
// program is dropped (report_drain.hpp), then the saved mode is set again; at
// most 256 bytes are kept.  On the Linux console the restore also stops a
// tone.  Installed once at a time.
void install_restore_handlers(int fd, const termios& saved_mode, std::string_view restore_output,
                              bool linux_console);
void remove_restore_handlers();
// Written to the terminal when the process goes on after a stop; at most 256
// bytes are kept.
void set_resume_output(std::string_view resume_output);

// Becomes readable when the terminal's size changes; poll it beside the
// terminal, so that a change is seen even while waiting.  -1 before install.
int resize_fd();

// True once after each change of the terminal's size (or more changes).
bool take_resize();

}  // namespace pc::terminal
