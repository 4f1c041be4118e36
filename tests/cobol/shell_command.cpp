#include "shell_command.hpp"

#include <sys/wait.h>

#include <cstdio>

namespace cobol_test {

Outcome run(const std::string& command) {
    Outcome outcome;
    if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, n);
        const int status = ::pclose(pipe);
        if (status != -1 && WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
    }
    return outcome;
}

}  // namespace cobol_test
