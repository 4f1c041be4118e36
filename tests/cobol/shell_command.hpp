#pragma once
// A shell command run to its end, for the tests that compile and run COBOL
// programs: how it exited and everything it wrote, its error output included.

#include <string>

namespace cobol_test {

struct Outcome {
    int exit_code = -1;  // -1 when it did not exit by itself (a signal)
    std::string output;
};

Outcome run(const std::string& command);

}  // namespace cobol_test
