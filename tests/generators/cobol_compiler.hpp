#pragma once
// Generated Working-Storage, Screen Section and procedure text compiled by cobc
// (-fsyntax-only, fixed format), many small programs in one run.

#include <string>
#include <vector>

namespace generators_test {

struct CobolProgram {
    std::string label;  // what the program came from, for the messages
    std::string working_storage;
    std::string screen_section;
    std::string procedure_division = {};  // statements; GOBACK is added behind them
};

// A program of a panel's Working-Storage text and panel code: the Panels
// interface (parameter block and function values) from the test's own
// copybook, and an item of the program's own in place of the placeholder
// the user fills in with the panel's identifier.  A panel code without the
// placeholder fails the test.
CobolProgram panel_program(const std::string& label, const std::string& wss, std::string pds);

// Each program as its own unit of one source file, compiled at once.  The
// messages of the programs that do not compile, each with its text; empty
// when every program compiles.
std::vector<std::string> compile_failures(const std::vector<CobolProgram>& programs);

// The pictures that cobc refuses, in their order, each compiled as the
// picture of a data item of a program of its own ("PIC picture." on a line
// of its own, so that a long picture or one that begins with "$" fits).
std::vector<std::string> refused_pictures(const std::vector<std::string>& pictures);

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
