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

// The folder of the test's own copybooks (PANELS.CPY: the Panels parameter
// block and function values), searched by COPY statements.
extern const char* const copybook_directory;

// Each program as its own unit of one source file, compiled at once.  The
// messages of the programs that do not compile, each with its text; empty
// when every program compiles.
std::vector<std::string> compile_failures(const std::vector<CobolProgram>& programs);

}  // namespace generators_test
