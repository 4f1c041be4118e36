// What the painter keeps when it ends without its own way out, in a real
// terminal: a changed form is in a rescue file after a hang-up, SIGHUP,
// SIGTERM and a module that crashes, aborts or exits, and the terminal is
// given back; a module that throws is reported and the painter goes on; the
// next start names the rescue file.

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

#include "tests/harness/tmux_session.hpp"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string content_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The painter through the run command, its process id in painter.pid (the
// shell that writes it becomes the run command, which becomes the painter);
// afterwards the terminal's mode in stty.txt.
std::string painter_command(const std::string& fault) {
    return "export FAULTY_MODULE=" + fault + "; sh -c 'echo $$ > painter.pid; exec '" +
           harness::shell_quote(harness::run_command()) + "; stty -a > stty.txt 2>&1; echo EXITED; sleep 60";
}

class Directory {
public:
    Directory() {
        char pattern[] = "/tmp/painter-rescue-XXXXXX";
        path_ = ::mkdtemp(pattern);
    }
    ~Directory() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

pid_t painter_pid(const std::string& directory) {
    pid_t pid = 0;
    std::ifstream(directory + "/painter.pid") >> pid;
    return pid;
}

// Starts the painter and types a change that is not saved.
void start_and_change(const harness::TmuxSession& session) {
    ASSERT_TRUE(harness::pass_painter_title(session, 300s)) << session.screen();
    session.keys("-l Unsaved");
    ASSERT_TRUE(session.wait_for("Unsaved", 5s)) << session.screen();
}

// Calls ZARKE.EXE, the first generator of the menu, on a region of one cell.
void call_the_module(const harness::TmuxSession& session) {
    session.keys("M-F5");
    ASSERT_TRUE(session.wait_for("Generate COBOL Code:", 5s)) << session.screen();
    session.keys("F2");
    ASSERT_TRUE(session.wait_for("Mark the upper left corner of the window", 5s)) << session.screen();
    session.keys("Enter");
    ASSERT_TRUE(session.wait_for("Mark the lower right corner of the window", 5s)) << session.screen();
    session.keys("Enter");
}

void expect_rescued(const std::string& directory) {
    const fs::path rescue = directory + "/RESCUE00.SCR";
    std::error_code ignored;
    for (int i = 0; i < 250 && fs::file_size(rescue, ignored) != 8000u; ++i) std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(fs::exists(rescue));
    const std::string form = content_of(rescue);
    ASSERT_EQ(form.size(), 8000u);
    EXPECT_EQ(form.substr(0, 7), "Unsaved");
}

void expect_terminal_restored(const harness::TmuxSession& session, const std::string& directory) {
    ASSERT_TRUE(session.wait_for("EXITED", 10s)) << session.screen();
    const std::string mode = content_of(directory + "/stty.txt");
    for (const char* setting : {"icanon", "echo", "isig", "icrnl", "opost"})
        EXPECT_TRUE(std::regex_search(mode, std::regex(std::string("(^|\\s)") + setting + "(\\s|$)")))
            << setting << " in\n" << mode;
    EXPECT_FALSE(session.alternate_screen());
}

TEST(RescueInTmux, AChangedFormIsKeptWhenTheEndComesFromOutside) {
    for (const int signal_number : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(signal_number);
        Directory directory;
        harness::TmuxSession session(painter_command("none"), directory.path());
        start_and_change(session);
        ASSERT_EQ(::kill(painter_pid(directory.path()), signal_number), 0);
        expect_rescued(directory.path());
        expect_terminal_restored(session, directory.path());
    }
}

TEST(RescueInTmux, AChangedFormIsKeptWhenTheTerminalGoes) {
    Directory directory;
    {
        harness::TmuxSession session(painter_command("none"), directory.path());
        start_and_change(session);
        session.tmux("kill-server");
    }
    expect_rescued(directory.path());
}

TEST(RescueInTmux, AChangedFormIsKeptWhenAModuleEndsTheProcess) {
    for (const char* fault : {"crash", "abort", "exit"}) {
        SCOPED_TRACE(fault);
        Directory directory;
        fs::copy_file(FAULTY_MODULE_PATH, directory.path() + "/ZARKE.EXE");
        harness::TmuxSession session(painter_command(fault), directory.path());
        start_and_change(session);
        call_the_module(session);
        expect_rescued(directory.path());
        expect_terminal_restored(session, directory.path());
    }
}

TEST(RescueInTmux, AThrowingModuleIsReportedAndThePainterGoesOn) {
    Directory directory;
    fs::copy_file(FAULTY_MODULE_PATH, directory.path() + "/ZARKE.EXE");
    harness::TmuxSession session(painter_command("throw"), directory.path());
    start_and_change(session);
    call_the_module(session);
    ASSERT_TRUE(session.wait_for("Failed to run program ZARKE.EXE", 5s)) << session.screen();
    session.keys("Enter");
    // The form as it was, and the painter at its keys again.
    ASSERT_TRUE(session.wait_for("F6=Restore-Line", 5s)) << session.screen();
    EXPECT_EQ(session.screen().find("Unsaved"), 0u) << session.screen();
    session.keys("Escape");
    ASSERT_TRUE(session.wait_for("Are you sure you want to quit (Y/N)", 5s)) << session.screen();
    session.keys("y");
    ASSERT_TRUE(session.wait_for("Do you want to save you changes first", 5s)) << session.screen();
    session.keys("n");
    expect_terminal_restored(session, directory.path());
    // Quitting without saving is the user's own way out: nothing is kept.
    EXPECT_FALSE(fs::exists(directory.path() + "/RESCUE00.SCR"));
}

TEST(RescueInTmux, TheNextStartNamesTheRescueFile) {
    Directory directory;
    {
        harness::TmuxSession session(painter_command("none"), directory.path());
        start_and_change(session);
        ASSERT_EQ(::kill(painter_pid(directory.path()), SIGTERM), 0);
        expect_rescued(directory.path());
    }
    harness::TmuxSession session(painter_command("none"), directory.path());
    ASSERT_TRUE(session.wait_for("Press any key to begin", 300s)) << session.screen();
    session.keys("Enter");
    ASSERT_TRUE(session.wait_for("Rescued unsaved forms: RESCUE00.SCR", 5s)) << session.screen();
    session.keys("Enter");
    // The rescue file is a form file: it loads as one.
    session.keys("M-F3");
    ASSERT_TRUE(session.wait_for("Load Form: [NEW", 5s)) << session.screen();
    session.keys("-l RESCUE00");
    session.keys("Enter");
    EXPECT_TRUE(session.wait_for("Unsaved", 5s)) << session.screen();
    EXPECT_TRUE(session.wait_for("Screen:RESCUE00", 5s)) << session.screen();
}

}  // namespace
