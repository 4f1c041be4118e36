#include "cobol_compiler.hpp"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/harness/temporary_directory.hpp"

namespace generators_test {

namespace {

constexpr std::string_view copybook_directory = COPYBOOK_DIR;
constexpr std::string_view panel_id_placeholder = "**YOUR-PANEL-ID-HERE**";

int count_lines(std::string_view text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace

CobolProgram panel_program(const std::string& label, const std::string& wss, std::string pds) {
    const auto at = pds.find(panel_id_placeholder);
    EXPECT_NE(at, std::string::npos) << label << ": the panel code has no placeholder";
    if (at != std::string::npos) pds.replace(at, panel_id_placeholder.size(), "TEST-PANEL-ID");
    const std::string interface_items =
        "       COPY \"PANELS.CPY\".\r\n"
        "       01  TEST-PANEL-ID               PIC 9(04) COMP.\r\n";
    return {label, interface_items + wss, "", pds};
}

std::vector<std::string> compile_failures(const std::vector<CobolProgram>& programs) {
    std::string source;
    struct Span {
        int first_line, last_line;
        std::size_t program;
        std::string text;
    };
    std::vector<Span> spans;
    int line = 0;
    auto add = [&](std::string_view text) {
        source += text;
        line += count_lines(text);
    };
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const std::string id = "P" + std::to_string(i + 1);
        const int first = line + 1;
        const std::size_t start = source.size();
        add("       IDENTIFICATION DIVISION.\r\n       PROGRAM-ID. " + id + ".\r\n");
        add("       DATA DIVISION.\r\n       WORKING-STORAGE SECTION.\r\n");
        add(programs[i].working_storage);
        if (!programs[i].screen_section.empty()) {
            add("       SCREEN SECTION.\r\n");
            add(programs[i].screen_section);
        }
        add("       PROCEDURE DIVISION.\r\n");
        add(programs[i].procedure_division);
        add("           GOBACK.\r\n       END PROGRAM " + id + ".\r\n");
        spans.push_back({first, line, i, source.substr(start)});
    }

    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp ? tmp : "/tmp") + "/generated-" + std::to_string(::getpid()) + ".cob";
    {
        std::ofstream out(path, std::ios::binary);
        out << source;
    }
    const std::string command = "cobc -fsyntax-only -I '" + std::string(copybook_directory) + "' '" + path + "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        const int status = ::pclose(pipe);
        if (status != 0 && output.empty()) output = "cobc failed with status " + std::to_string(status);
    } else {
        output = "cobc could not be started";
    }
    std::remove(path.c_str());

    std::map<std::size_t, std::string> messages;
    std::vector<std::string> failures;
    std::istringstream lines(output);
    std::string message;
    while (std::getline(lines, message)) {
        if (message.find(": error:") == std::string::npos) continue;
        // "path:LINE: error: ..."
        const auto colon = message.find(':', path.size());
        const int at = colon == std::string::npos ? 0 : std::atoi(message.c_str() + colon + 1);
        bool placed = false;
        for (const Span& s : spans)
            if (at >= s.first_line && at <= s.last_line) {
                messages[s.program] += "  line " + std::to_string(at - s.first_line + 1) + message.substr(message.find(": error:")) + "\n";
                placed = true;
            }
        if (!placed) failures.push_back(message);
    }
    for (const auto& [index, text] : messages)
        failures.push_back(programs[index].label + ":\n" + text + spans[index].text);
    return failures;
}

std::vector<std::string> refused_pictures(const std::vector<std::string>& pictures) {
    std::vector<CobolProgram> programs;
    for (const std::string& picture : pictures)
        programs.push_back({picture, "       01  D.\r\n           05  N\r\n               PIC " + picture + ".\r\n", ""});
    std::vector<std::string> refused;
    for (const std::string& failure : compile_failures(programs)) refused.push_back(failure.substr(0, failure.find(":\n")));
    return refused;
}

namespace {

// What a shell command wrote, and its status (-1 when it could not be started).
std::string command_output(const std::string& command, int& status) {
    std::string output;
    status = -1;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        status = ::pclose(pipe);
    }
    return output;
}

}  // namespace

ProgramRun compile_and_run(const std::string& source) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string stem = std::string(tmp ? tmp : "/tmp") + "/generated-run-" + std::to_string(::getpid());
    const std::string path = stem + ".cob";
    {
        std::ofstream out(path, std::ios::binary);
        out << source;
    }
    ProgramRun run;
    int status = 0;
    run.messages = command_output("cobc -x -o '" + stem + "' '" + path + "' 2>&1", status);
    run.compiled = status == 0;
    if (run.compiled) run.output = command_output("'" + stem + "'", status);
    std::remove(path.c_str());
    std::remove(stem.c_str());
    return run;
}

}  // namespace generators_test
