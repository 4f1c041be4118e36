#pragma once
// A terminal for the terminal front end that is none: input comes from a
// list of chunks, every write is kept, and time is a clock of its own that
// moves only when the front end waits or sleeps.  Tests and benchmarks run
// the real front end over it, headless.

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "pc/terminal/terminal_front_end.hpp"

namespace harness {

struct StandInTerminal {
    // Answers the front end's question whether the terminal erases in the
    // current background colour (the terminfo capability "bce") with yes.
    bool erases_in_background = false;
    // What the terminal sends: each chunk arrives with one read.
    std::deque<std::string> input;
    // A wait without a timeout once the input is used up ends the program
    // with pc::ScriptExhausted, as a headless run does; else it comes back
    // empty, as a signal would wake it.
    bool input_ended = true;
    pc::terminal::TerminalSize size{25, 80};

    // What the front end did.
    std::vector<std::string> writes;
    std::vector<std::chrono::milliseconds> wait_timeouts;  // -1: none
    // The system calls a real terminal would have cost: each write, each
    // wait, each read that found bytes, each look at the size.
    long system_calls = 0;
    std::chrono::steady_clock::time_point now{};

    std::size_t bytes_written() const;
};

// The front end on the stand-in, started: it has asked its questions; the
// first frame goes out at the program's first wait.  Both share the stand-in.
std::unique_ptr<pc::terminal::TerminalFrontEnd> front_end_on(const std::shared_ptr<StandInTerminal>& terminal);

}  // namespace harness
