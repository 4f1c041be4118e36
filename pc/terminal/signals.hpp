#pragma once
// The terminal is given back on every way out: a signal that ends the
// process (SIGINT, SIGTERM, SIGHUP, SIGQUIT) and a crash (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT) first restore it, then end the process as the
// signal would have.  A change of the terminal's size is noted for the front
// end to pick up.

#include <string_view>

#include <termios.h>

namespace pc::terminal {

// `restore_output` is written to fd before the saved mode is set again; at
// most 256 bytes are kept.
void install_restore_handlers(int fd, const termios& saved_mode, std::string_view restore_output);
void remove_restore_handlers();

// True once after each change of the terminal's size.
bool take_resize();

}  // namespace pc::terminal
