#pragma once
// Writing to the terminal where a signal handler may be the writer.

#include <string_view>

namespace pc::terminal {

// Writes every byte of `bytes` to fd, again after a signal cuts a write
// short; false when a write fails (the terminal is gone).  Async-signal-safe:
// write only.
bool write_whole(int fd, std::string_view bytes);

}  // namespace pc::terminal
