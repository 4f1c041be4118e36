#pragma once
// Generated Working-Storage and Screen Section text compiled by cobc
// (-fsyntax-only, fixed format), many small programs in one run.

#include <string>
#include <vector>

namespace generators_test {

struct CobolProgram {
    std::string label;  // what the program came from, for the messages
    std::string working_storage;
    std::string screen_section;
};

// Each program as its own unit of one source file, compiled at once.  The
// messages of the programs that do not compile, each with its text; empty
// when every program compiles.
std::vector<std::string> compile_failures(const std::vector<CobolProgram>& programs);

// One program's source compiled by cobc into an executable (fixed format)
// and run: what it displayed, or, when it did not compile, nothing and the
// compiler's messages.
struct ProgramRun {
    bool compiled = false;
    std::string output;    // what the program wrote, byte for byte
    std::string messages;  // the compiler's
};
ProgramRun compile_and_run(const std::string& source);

}  // namespace generators_test
