// The terminal front end in a real terminal: the key probe runs in tmux, keys
// are typed with send-keys, and what the probe shows is read back with
// capture-pane.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/harness/tmux_session.hpp"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The probe in a terminal of its own; after it ends, the terminal's mode is
// written to a file and the shell says EXITED.
class ProbeInTmux {
public:
    ProbeInTmux() : directory_(make_directory()), session_(command(), directory_) {}
    ~ProbeInTmux() {
        // The probe's shell may still be writing into the directory as the
        // server goes down; stop it first, then clear up as far as it goes.
        session_.tmux("kill-server");
        std::error_code ignored;
        for (int attempt = 0; attempt < 50 && fs::exists(directory_, ignored); ++attempt) {
            fs::remove_all(directory_, ignored);
            if (fs::exists(directory_, ignored)) std::this_thread::sleep_for(20ms);
        }
    }

    std::string tmux(const std::string& arguments) const { return session_.tmux(arguments); }
    void keys(const std::string& names) const { session_.keys(names); }
    std::string screen() const { return session_.screen(); }
    std::string screen_with_colours() const { return session_.screen_with_colours(); }
    bool alternate_screen() const { return session_.alternate_screen(); }
    bool wait_for(const std::string& text, std::chrono::milliseconds timeout = 10s) const {
        return session_.wait_for(text, timeout);
    }

    pid_t probe_pid() const {
        std::ifstream in(directory_ + "/probe.pid");
        pid_t pid = 0;
        in >> pid;
        return pid;
    }
    std::string terminal_mode_after_exit() const {
        std::ifstream in(directory_ + "/stty.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static std::string make_directory() {
        char pattern[] = "/tmp/terminal-test-XXXXXX";
        return ::mkdtemp(pattern);
    }
    static std::string command() {
        return harness::shell_quote(KEY_PROBE_PATH) + " probe.pid; stty -a > stty.txt 2>&1; echo EXITED; sleep 60";
    }
    std::string directory_;
    harness::TmuxSession session_;
};

// The terminal is back in its own mode: canonical input with echo, signals on.
void expect_terminal_restored(const ProbeInTmux& tmux) {
    ASSERT_TRUE(tmux.wait_for("EXITED"));
    const std::string mode = tmux.terminal_mode_after_exit();
    for (const char* setting : {"icanon", "echo", "isig", "icrnl", "opost"})
        EXPECT_TRUE(std::regex_search(mode, std::regex(std::string("(^|\\s)") + setting + "(\\s|$)")))
            << setting << " in\n" << mode;
    EXPECT_FALSE(tmux.alternate_screen());
}

TEST(TerminalInTmux, ShowsEveryGlyphAndThePcColours) {
    ProbeInTmux tmux;
    ASSERT_TRUE(tmux.wait_for("KEY PROBE")) << tmux.screen();
    EXPECT_TRUE(tmux.alternate_screen());
    const std::string screen = tmux.screen();
    for (const char* glyphs : {" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼", "pqrstuvwxyz{|}~⌂",
                               "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐", "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀", "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"})
        EXPECT_NE(screen.find(glyphs), std::string::npos) << glyphs << "\n" << screen;

    // Yellow (PC 14) on blue (PC 1): bright yellow 93 on ANSI blue 44.
    const std::string coloured = tmux.screen_with_colours();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(coloured, m, std::regex("((?:\x1b\\[[0-9;]*m)+)KEY PROBE"))) << coloured;
    const std::string sgr = m[1];
    EXPECT_TRUE(std::regex_search(sgr, std::regex("[[;]93[;m]"))) << sgr;
    EXPECT_TRUE(std::regex_search(sgr, std::regex("[[;]44[;m]"))) << sgr;
    // Red (PC 4) is ANSI 31; with blinking off, attribute CFh has a bright red background.
    EXPECT_TRUE(std::regex_search(coloured, std::regex("\x1b\\[[0-9;]*31[;m][^F]*F"))) << coloured;
    EXPECT_TRUE(std::regex_search(coloured, std::regex("\x1b\\[[0-9;]*101[;m][^B]*B"))) << coloured;
    tmux.keys("C-q");
}

TEST(TerminalInTmux, KeysArriveAsThePcReportsThem) {
    ProbeInTmux tmux;
    ASSERT_TRUE(tmux.wait_for("KEY PROBE"));
    struct Case {
        const char* keys;  // as send-keys names them
        const char* pair;  // character and scan code
    };
    const Case cases[] = {
        {"F1", "00 3B"},     {"F10", "00 44"},    {"S-F1", "00 54"},  {"S-F5", "00 58"},   {"C-F3", "00 60"},
        {"C-F10", "00 67"},  {"M-F1", "00 68"},   {"M-F10", "00 71"}, {"Up", "00 48"},     {"Down", "00 50"},
        {"Left", "00 4B"},   {"Right", "00 4D"},  {"C-Left", "00 73"}, {"C-Right", "00 74"}, {"Home", "00 47"},
        {"End", "00 4F"},    {"PPage", "00 49"},  {"NPage", "00 51"}, {"C-End", "00 75"},  {"C-Home", "00 77"},
        {"IC", "00 52"},     {"DC", "00 53"},     {"Tab", "09 0F"},   {"BTab", "00 0F"},   {"Enter", "0D 1C"},
        {"BSpace", "08 0E"}, {"Escape", "1B 01"}, {"a", "61 1E"},     {"A", "41 1E"},      {"M-x", "00 2D"},
        {"C-a", "01 1E"},    {"C-h", "08 23"},    {"-l é", "82 00"},  {"-l │", "B3 00"},
    };
    int count = 0;
    for (const auto& c : cases) {
        tmux.keys(c.keys);
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "KEY %03d ", count + 1);
        if (!tmux.wait_for(prefix, 3s)) {
            ADD_FAILURE() << c.keys << " gave no key\n" << tmux.screen();
            continue;
        }
        ++count;
        const std::string screen = tmux.screen();
        EXPECT_EQ(screen.substr(screen.find(prefix) + 8, 5), c.pair) << c.keys;
    }
    // Alt held with F10: the shift state shows it (byte 4 of the flags).
    tmux.keys("M-F10");
    EXPECT_TRUE(tmux.wait_for("00 71 NNNY", 3s)) << tmux.screen();
    tmux.keys("C-q");
}

TEST(TerminalInTmux, TerminalIsRestoredAfterExit) {
    ProbeInTmux tmux;
    ASSERT_TRUE(tmux.wait_for("KEY PROBE"));
    tmux.keys("C-q");
    expect_terminal_restored(tmux);
    // What the program left above the cursor stays on the terminal.
    const std::string screen = tmux.screen();
    const auto ended = screen.find("PROBE ENDED");
    ASSERT_NE(ended, std::string::npos) << screen;
    EXPECT_LT(ended, screen.find("EXITED"));
    EXPECT_EQ(screen.find("KEY PROBE"), std::string::npos);
}

// Every signal whose default action ends the process; SIGSEGV and its kin
// stand for crashes.
TEST(TerminalInTmux, TerminalIsRestoredWhenASignalEndsTheProgram) {
    std::vector<int> signals = {SIGTERM, SIGINT,  SIGHUP,    SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM,
                                SIGPROF, SIGXCPU, SIGPIPE,   SIGPWR,  SIGIO,   SIGSTKFLT, SIGSEGV, SIGBUS,
                                SIGFPE,  SIGILL,  SIGABRT,   SIGSYS,  SIGTRAP};
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
    for (const int signal_number : signals) {
        SCOPED_TRACE(testing::Message() << signal_number << " " << ::strsignal(signal_number));
        ProbeInTmux tmux;
        ASSERT_TRUE(tmux.wait_for("KEY PROBE"));
        const pid_t pid = tmux.probe_pid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, signal_number), 0);
        expect_terminal_restored(tmux);
    }
}

// SIGTSTP from outside stops the program as a job of an interactive shell,
// with the terminal given back (the shell prompts again); fg continues it,
// and it takes the terminal again, redraws and reads keys.
TEST(TerminalInTmux, StoppedAndContinuedLikeAJob) {
    char pattern[] = "/tmp/terminal-test-XXXXXX";
    const std::string directory = ::mkdtemp(pattern);
    {
        harness::TmuxSession tmux("PS1='READY> ' bash --norc --noprofile -i", directory);
        ASSERT_TRUE(tmux.wait_for("READY>"));
        tmux.keys("-l " + harness::shell_quote(harness::shell_quote(KEY_PROBE_PATH) + " probe.pid"));
        tmux.keys("Enter");
        ASSERT_TRUE(tmux.wait_for("KEY PROBE"));
        pid_t pid = 0;
        std::ifstream(directory + "/probe.pid") >> pid;
        ASSERT_GT(pid, 0);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(::kill(pid, SIGTSTP), 0);
            EXPECT_TRUE(tmux.wait_for("Stopped", 5s)) << tmux.screen();
            EXPECT_FALSE(tmux.alternate_screen());
            tmux.keys("clear");
            tmux.keys("Enter");
            ASSERT_TRUE(tmux.wait_for("READY>"));
            tmux.keys("fg");
            tmux.keys("Enter");
            EXPECT_TRUE(tmux.wait_for("KEY PROBE", 5s)) << tmux.screen();
            EXPECT_TRUE(tmux.alternate_screen());
        }
        tmux.keys("F3");
        EXPECT_TRUE(tmux.wait_for("KEY 001 00 3D", 3s)) << tmux.screen();
        tmux.keys("C-q");
        EXPECT_TRUE(tmux.wait_for("PROBE ENDED", 3s)) << tmux.screen();
        EXPECT_FALSE(tmux.alternate_screen());
    }
    fs::remove_all(directory);
}

// The request fits the terminal's width, however narrow; keys typed while
// the screen cannot be shown are not taken, those typed after are.
TEST(TerminalInTmux, TooSmallATerminalAsksToBeEnlarged) {
    ProbeInTmux tmux;
    ASSERT_TRUE(tmux.wait_for("KEY PROBE"));
    struct Case {
        int columns;
        const char* notice;
    };
    const Case cases[] = {
        {60, "Please make this terminal at least 80 x 25 (it is 60 x 20)."},
        {40, "Please enlarge to 80 x 25 (now 40 x 20)."},
        {20, "Need 80 x 25"},
        {6, "80x25"},
        {3, "80x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        tmux.tmux("resize-window -t test -x " + std::to_string(c.columns) + " -y 20");
        EXPECT_TRUE(tmux.wait_for(c.notice, 3s)) << tmux.screen();
        const std::string screen = tmux.screen();
        EXPECT_EQ(screen.find("KEY PROBE"), std::string::npos);
        // The notice whole on its first row, nothing wrapped onto the next.
        EXPECT_EQ(screen.substr(0, screen.find('\n')).find(c.notice), 0u) << screen;
        tmux.keys("F1");  // typed while too small: not taken
    }
    tmux.tmux("resize-window -t test -x 100 -y 30");
    EXPECT_TRUE(tmux.wait_for("KEY PROBE", 3s)) << tmux.screen();
    tmux.keys("F2");
    EXPECT_TRUE(tmux.wait_for("KEY 001 00 3C", 3s)) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("00 3B"), std::string::npos) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("at least 80 x 25"), std::string::npos);
    tmux.keys("C-q");
}

}  // namespace
