// QUORVANE in a real terminal, drawn one frame per wait: after typing,
// scrolling the view, the file list and a generation the terminal shows
// what video memory holds after the same keys in a headless run; and the
// idle painter sleeps.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/harness/headless_session.hpp"
#include "tests/harness/painter_run.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "tests/harness/tmux_session.hpp"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The painter's 25 x 80 in the terminal's top left corner, each row without
// its trailing blanks, as the headless screen dump shows it.
std::string painter_screen(const harness::TmuxSession& session) {
    std::istringstream lines(session.screen());
    std::string line, screen;
    for (int row = 0; row < 25; ++row) {
        if (!std::getline(lines, line)) line.clear();
        // 80 glyphs, UTF-8 continuation bytes not counted.
        std::size_t end = 0;
        for (int glyphs = 0; end < line.size() && glyphs < 80; ++glyphs) {
            ++end;
            while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
        }
        line.resize(end);
        line.erase(line.find_last_not_of(' ') + 1);
        screen += line + '\n';
    }
    return screen;
}

// The screen after the painter took the keys of the script, headless, in
// the directory.
std::string headless_screen(const std::string& script, const fs::path& directory) {
    const fs::path previous = fs::current_path();
    fs::current_path(directory);
    std::string screen;
    {
        harness::HeadlessSession session(script);
        harness::run_painter_until_keys_run_out();
        screen = session.screen();
    }
    fs::current_path(previous);
    return screen;
}

bool shows(const harness::TmuxSession& session, const std::string& want, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (painter_screen(session) != want) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

TEST(FramesInTmux, TheTerminalShowsVideoMemoryAfterEachStep) {
    // The painter in the terminal finds its modules as a user's run does;
    // the headless one in its own directory, where a copy of the module of
    // this build lies.
    harness::TemporaryDirectory directory;
    harness::TemporaryDirectory headless_directory;
    fs::copy_file(fs::path(QUORVANE_PATH).parent_path() / "ZARKE.EXE", headless_directory.path() / "ZARKE.EXE");

    struct Step {
        const char* name;
        const char* tmux_keys;
        const char* script;
    };
    // Each Esc a step of its own: it counts as Esc once nothing follows.
    const Step steps[] = {
        {"typing", "-l 'Name: Age:'", "\"Name: Age:\""},
        {"scrolling the view", "Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down "
                               "Down Down Down Down Up",
         "Down*21 Up"},
        {"the file list", "M-F3 F2", "Alt-F3 F2"},
        {"back from the file list", "Escape", "Esc"},
        {"back to the form", "Escape", "Esc"},
        {"a generation", "M-F5 F2 Enter Enter F4", "Alt-F5 F2 Enter Enter F4"},
    };

    harness::TmuxSession session(harness::painter_command(), directory.path().string());
    ASSERT_TRUE(harness::pass_painter_title(session, 300s)) << session.screen();
    std::string script = "Enter";
    for (const auto& step : steps) {
        script += std::string(" ") + step.script;
        const std::string want = headless_screen(script, headless_directory.path());
        session.keys(step.tmux_keys);
        EXPECT_TRUE(shows(session, want, 10s)) << step.name << "\nterminal:\n"
                                               << painter_screen(session) << "video memory:\n"
                                               << want;
        if (HasFailure()) break;
    }
}

// The voluntary context switches of the process so far.
long voluntary_switches(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("voluntary_ctxt_switches:")) return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

// The painter: the child of the shell in the pane.
pid_t painter_pid(const harness::TmuxSession& session) {
    const std::string shell = session.tmux("display-message -p -t test '#{pane_pid}'");
    std::ifstream children("/proc/" + std::to_string(std::stol(shell)) + "/task/" + std::to_string(std::stol(shell)) +
                           "/children");
    pid_t pid = 0;
    children >> pid;
    return pid;
}

TEST(FramesInTmux, TheIdleEditorSleeps) {
    harness::TemporaryDirectory directory;
    harness::TmuxSession session(harness::painter_command(), directory.path().string());
    ASSERT_TRUE(harness::pass_painter_title(session, 300s)) << session.screen();
    const pid_t pid = painter_pid(session);
    ASSERT_GT(pid, 0);
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    comm >> name;
    ASSERT_EQ(name, "quorvane");

    std::this_thread::sleep_for(300ms);  // the last frame out
    const long before = voluntary_switches(pid);
    std::this_thread::sleep_for(3s);
    const long after = voluntary_switches(pid);
    ASSERT_GE(before, 0);
    EXPECT_LT(after - before, 10) << "wake-ups in 3 seconds of waiting for a key";
}

}  // namespace
