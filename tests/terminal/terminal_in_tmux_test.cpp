// The terminal front end in a real terminal: the key probe runs in tmux, keys
// are typed with send-keys, and what the probe shows is read back with
// capture-pane.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string shell_quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// One tmux server of our own, with one window of 100 x 30 that runs the probe.
class ProbeInTmux {
public:
    ProbeInTmux() {
        static std::atomic<int> serial{0};
        socket_ = "quorvane-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
        char pattern[] = "/tmp/terminal-test-XXXXXX";
        directory_ = ::mkdtemp(pattern);
        const std::string probe = KEY_PROBE_PATH;
        const std::string script = shell_quote(probe) + " " + shell_quote(pid_file()) + "; stty -a > " +
                                   shell_quote(stty_file()) + " 2>&1; echo EXITED; sleep 60";
        tmux("new-session -d -s probe -x 100 -y 30 -e LANG=C.UTF-8 " + shell_quote("sh -c " + shell_quote(script)));
    }
    ~ProbeInTmux() {
        tmux("kill-server");
        fs::remove_all(directory_);
    }

    std::string tmux(const std::string& arguments) const {
        const std::string command = "LANG=C.UTF-8 tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>&1";
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
            ::pclose(pipe);
        }
        return output;
    }
    void keys(const std::string& names) const { tmux("send-keys -t probe " + names); }
    std::string screen() const { return tmux("capture-pane -p -t probe"); }
    std::string screen_with_colours() const { return tmux("capture-pane -p -e -t probe"); }
    bool alternate_screen() const { return tmux("display-message -p -t probe '#{alternate_on}'") == "1\n"; }

    // Waits until the screen shows the text; false after the timeout.
    bool wait_for(const std::string& text, std::chrono::milliseconds timeout = 10s) const {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    pid_t probe_pid() const {
        std::ifstream in(pid_file());
        pid_t pid = 0;
        in >> pid;
        return pid;
    }
    std::string terminal_mode_after_exit() const {
        std::ifstream in(stty_file());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string pid_file() const { return directory_ + "/probe.pid"; }
    std::string stty_file() const { return directory_ + "/stty.txt"; }
    std::string socket_;
    std::string directory_;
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

TEST(TerminalInTmux, TerminalIsRestoredWhenASignalEndsTheProgram) {
    // SIGSEGV stands for a crash.
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGSEGV}) {
        SCOPED_TRACE(::strsignal(signal_number));
        ProbeInTmux tmux;
        ASSERT_TRUE(tmux.wait_for("KEY PROBE"));
        const pid_t pid = tmux.probe_pid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, signal_number), 0);
        expect_terminal_restored(tmux);
    }
}

TEST(TerminalInTmux, TooSmallATerminalAsksToBeEnlarged) {
    ProbeInTmux tmux;
    ASSERT_TRUE(tmux.wait_for("KEY PROBE"));
    tmux.tmux("resize-window -t probe -x 60 -y 20");
    EXPECT_TRUE(tmux.wait_for("at least 80 x 25", 3s)) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("KEY PROBE"), std::string::npos);

    tmux.keys("F1");  // typed while too small: not lost
    tmux.tmux("resize-window -t probe -x 100 -y 30");
    EXPECT_TRUE(tmux.wait_for("KEY PROBE", 3s)) << tmux.screen();
    EXPECT_TRUE(tmux.wait_for("KEY 001 00 3B", 3s)) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("at least 80 x 25"), std::string::npos);
    tmux.keys("C-q");
}

}  // namespace
