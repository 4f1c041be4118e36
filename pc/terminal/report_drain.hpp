#pragma once
// What the terminal sent for the program and the program never read (the
// kitty protocol's reports of keys let go, late answers to the start-up
// questions) must not reach the shell that gets the terminal back.  Once the
// keyboard protocol is switched off, the program asks one last question that
// every terminal answers, the primary device attributes (DA1, which the
// Linux console, tmux and screen answer too), and reads and drops what comes
// up to its answer, CSI ? ... c.  A terminal sends in order: what it sent
// before that answer was meant for the program; what it sends after it
// (keys typed for the shell) is left where it is.  DA1 is asked at start
// too: where the program has not read that answer yet (a slow link, a
// program that ends before it reads a key), it comes first and the drain
// reads on to the next.

#include <chrono>
#include <string_view>

namespace pc::terminal {

// DA1, asked last at start (its answer comes after the others) and at the end.
inline constexpr std::string_view device_attributes_question = "\x1b[c";

// How long the end waits for the answer of a terminal that answers nothing.
inline constexpr std::chrono::milliseconds last_answer_limit{200};

// Whether the answer to the start-up DA1 question is still to come: set by
// the front end before it asks, cleared once it reads the answer, and by the
// drain that reads it.  Async-signal-safe.
void set_start_up_answer_outstanding(bool outstanding);

// Asks DA1 on fd and reads, one byte at a time so that nothing after the
// answer is taken, up to the end of the answer (of the second one while the
// start-up answer is outstanding); gives up after
// last_answer_limit, and at once when the question cannot be written or the
// terminal is gone (a hang-up).  The terminal must still be in raw mode.
// Async-signal-safe: write, clock_gettime, poll and read only.
void drop_reports_up_to_last_answer(int fd);

}  // namespace pc::terminal
