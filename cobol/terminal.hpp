#pragma once
// A COBOL program's screen and keyboard are the terminal's.  The first entry
// that shows, sounds or reads a key takes the controlling terminal; it is
// given back when the process ends, whichever way it ends (STOP RUN, the end
// of the main program, a signal, a crash), as for every program of the PC.
// A program that runs without a terminal keeps its screen in memory only.

namespace cobol {

void take_terminal();

// True when the program has a terminal to read keys from.
bool has_terminal();

}  // namespace cobol
