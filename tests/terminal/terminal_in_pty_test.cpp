// The terminal front end on a pseudo terminal of the test's own: the key
// probe runs on it, the test writes the terminal's bytes with its own timing
// and reads every byte the probe sends.  Keys come back through the probe's
// key log.  For what needs exact timing or bytes no terminal emulator shows.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pc/terminal/report_drain.hpp"
#include "tests/harness/temporary_directory.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using pc::terminal::device_attributes_question;

struct Options {
    bool poll = false;            // the probe reads keys with no-wait reads
    bool sized = true;            // the pty is `size`; else it was never sized (0 x 0)
    winsize size{25, 80, 0, 0};
    bool hang_up_blocked = false;  // SIGHUP blocked, so a hang-up shows only in reads
    // The test holds the terminal's own side open too, in raw mode, so that
    // what the probe left unread is still there after it ended, as for the
    // shell (left_unread).
    bool keeps_input = false;
};

// A pty's raw mode: every byte readable as it comes, none changed or echoed.
termios raw_pty_mode() {
    termios mode{};
    ::cfmakeraw(&mode);
    mode.c_cflag |= CREAD;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    ::cfsetspeed(&mode, B38400);
    return mode;
}

class ProbeInPty {
public:
    explicit ProbeInPty(Options options = {}) {
        const std::string pid_file = (directory_.path() / "probe.pid").string();
        const std::string key_log = (directory_.path() / "keys.txt").string();
        termios raw = raw_pty_mode();
        pid_ = ::forkpty(&master_, nullptr, options.keeps_input ? &raw : nullptr,
                         options.sized ? &options.size : nullptr);
        if (pid_ == 0) {
            if (options.hang_up_blocked) {
                sigset_t set;
                sigemptyset(&set);
                sigaddset(&set, SIGHUP);
                ::sigprocmask(SIG_BLOCK, &set, nullptr);
            }
            ::execl(KEY_PROBE_PATH, KEY_PROBE_PATH, pid_file.c_str(), key_log.c_str(), options.poll ? "poll" : "wait",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        key_log_ = key_log;
        if (options.keeps_input && pid_ > 0)
            input_side_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    }
    ~ProbeInPty() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (master_ >= 0) ::close(master_);
        if (input_side_ >= 0) ::close(input_side_);
    }
    ProbeInPty(const ProbeInPty&) = delete;
    ProbeInPty& operator=(const ProbeInPty&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Answers the start-up questions as a terminal without the kitty
    // protocol does, and waits for the probe's screen.
    bool start() {
        if (!wait_for_output(device_attributes_question)) return false;
        send("\x1b[?62;22c");
        return wait_for_output("KEY PROBE");
    }

    void send(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t n = ::write(master_, bytes.data(), bytes.size());
            if (n <= 0) return;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    // Everything the probe wrote, read as it comes.
    const std::string& output() const { return output_; }
    bool wait_for_output(std::string_view text, std::chrono::milliseconds timeout = 5s, std::size_t from = 0) {
        const auto deadline = Clock::now() + timeout;
        while (output_.find(text, from) == std::string::npos) {
            if (Clock::now() >= deadline || !read_output(20ms)) return false;
        }
        return true;
    }

    // The keys the probe read, as "character scan" lines.
    std::vector<std::string> keys() const {
        std::ifstream in(key_log_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::vector<std::string> wait_for_keys(std::size_t count, std::chrono::milliseconds timeout = 5s) {
        const auto deadline = Clock::now() + timeout;
        while (keys().size() < count && Clock::now() < deadline) read_output(10ms);
        return keys();
    }

    // The probe's wait status once it ended, reading its output meanwhile.
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout = 5s) {
        const auto deadline = Clock::now() + timeout;
        while (!status_ && Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
                break;
            }
            if (master_ < 0 || !read_output(10ms)) std::this_thread::sleep_for(10ms);
        }
        read_output(0ms);
        return status_;
    }

    void resize(unsigned short rows, unsigned short columns) const {
        const winsize size{rows, columns, 0, 0};
        ::ioctl(master_, TIOCSWINSZ, &size);
    }

    // What is left in the terminal's input for whoever reads it next (the
    // shell), read until nothing more comes for a while; with keeps_input.
    std::string left_unread() const {
        std::string left;
        pollfd p{input_side_, POLLIN, 0};
        while (input_side_ >= 0 && ::poll(&p, 1, 100) > 0) {
            char buffer[256];
            const ssize_t n = ::read(input_side_, buffer, sizeof buffer);
            if (n <= 0) break;
            left.append(buffer, static_cast<std::size_t>(n));
        }
        return left;
    }

    // Whether `signal_number` was sent to the probe and waits, held, to be taken.
    bool holds_signal(int signal_number) const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (!line.starts_with("ShdPnd:")) continue;
            const unsigned long long pending = std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
            return ((pending >> (signal_number - 1)) & 1) != 0;
        }
        return false;
    }

    // The terminal goes away, as when its window is closed.
    void hang_up() {
        ::close(master_);
        master_ = -1;
    }

private:
    // False when the terminal's other side is gone.
    bool read_output(std::chrono::milliseconds wait) {
        if (master_ < 0) return false;
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return true;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    harness::TemporaryDirectory directory_{"quorvane-pty"};
    std::string key_log_;
    int master_ = -1;
    int input_side_ = -1;
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string output_;
};

class EscapeTimeout : public ::testing::TestWithParam<bool> {};

// The rest of a sequence may come a little later (over a network, from a
// busy terminal); it is still one key while it comes within the escape
// timeout, whether the program waits for keys or polls for them.  A lone
// Esc is the Esc key once the timeout is over.
TEST_P(EscapeTimeout, ASequenceWhoseRestComesLateIsStillOneKey) {
    ProbeInPty probe({.poll = GetParam()});
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(probe.start()) << probe.output();
    probe.send("\x1b[");
    std::this_thread::sleep_for(14ms);  // past one poll (8 ms), well inside the 40 ms
    probe.send("A");
    EXPECT_EQ(probe.wait_for_keys(1), std::vector<std::string>{"00 48"});
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(probe.keys().size(), 1u) << "the sequence gave more than one key";

    probe.send("\x1b");
    EXPECT_EQ(probe.wait_for_keys(2), (std::vector<std::string>{"00 48", "1B 01"}));
    probe.send("\x11");  // Ctrl-Q
    EXPECT_TRUE(probe.wait_for_exit());
}

// A lone Esc is the Esc key soon after the escape timeout (40 ms), not
// only at some time: the quickest of three comes within 200 ms, which a
// timeout many times too long would pass.  The quickest, so that a busy
// machine does not make the test fail.
TEST_P(EscapeTimeout, ALoneEscComesSoonAfterTheTimeout) {
    ProbeInPty probe({.poll = GetParam()});
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(probe.start()) << probe.output();
    auto quickest = Clock::duration::max();
    for (std::size_t count = 1; count <= 3; ++count) {
        const auto sent = Clock::now();
        probe.send("\x1b");
        ASSERT_EQ(probe.wait_for_keys(count).size(), count);
        quickest = std::min(quickest, Clock::now() - sent);
    }
    EXPECT_LT(quickest, 200ms);
    EXPECT_EQ(probe.keys(), (std::vector<std::string>{"1B 01", "1B 01", "1B 01"}));
    probe.send("\x11");  // Ctrl-Q
    EXPECT_TRUE(probe.wait_for_exit());
}

INSTANTIATE_TEST_SUITE_P(WaitingAndPolling, EscapeTimeout, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Polling" : "Waiting"; });

// Pasted text arrives as text: bracketed paste is asked for at start and
// given back at exit, where synchronized output ends first.
TEST(TerminalInPty, BracketedPasteIsAskedForAndGivenBack) {
    ProbeInPty probe;
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(probe.start()) << probe.output();
    EXPECT_NE(probe.output().find("\x1b[?2004h"), std::string::npos);
    probe.send("\x1b[200~a\x1b[A\x1b[201~");  // not Up: the text's control bytes are dropped
    EXPECT_EQ(probe.wait_for_keys(3), (std::vector<std::string>{"61 1E", "5B 1A", "41 1E"}));
    probe.send("\x11");
    ASSERT_TRUE(probe.wait_for_exit());
    EXPECT_NE(probe.output().find("\x1b[?2026l\x1b[?2004l\x1b[<u"), std::string::npos);
}

// What the program leaves above the cursor stays in the terminal, up to the
// last cell that is not blank: with blinking off, a blank with attribute
// bit 7 set has a bright background and counts.
TEST(TerminalInPty, TextLeftBehindKeepsABrightBackgroundBlank) {
    ProbeInPty probe;
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(probe.start()) << probe.output();
    probe.send("\x11");
    ASSERT_TRUE(probe.wait_for_exit());
    const std::string& output = probe.output();
    const auto left = output.rfind("\x1b[?1049l");
    ASSERT_NE(left, std::string::npos);
    const std::string behind = output.substr(left);
    const auto ended = behind.find("PROBE ENDED");
    ASSERT_NE(ended, std::string::npos) << testing::PrintToString(behind);
    EXPECT_EQ(behind.find("PROBE ENDED\x1b[0m\r\n"), std::string::npos) << "the row was cut at its text";
    // The last cell, on bright black (SGR 100).
    EXPECT_NE(behind.find("100m \x1b[0m\r\n", ended), std::string::npos) << testing::PrintToString(behind);
}

// A pty that was never given a size tells 0 x 0: the screen is taken to be
// 25 x 80, not too small.
TEST(TerminalInPty, AnUnsizedTerminalCountsAs80By25) {
    ProbeInPty probe({.sized = false});
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(probe.start()) << probe.output();
    EXPECT_EQ(probe.output().find("at least 80 x 25"), std::string::npos);
    probe.send("\x11");
    EXPECT_TRUE(probe.wait_for_exit());
}

// A change of size is drawn at once, while the program waits for a key.
TEST(TerminalInPty, AResizeIsDrawnWithoutAKey) {
    ProbeInPty probe({.size = {20, 70, 0, 0}});
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(probe.wait_for_output("\x1b[c"));
    probe.send("\x1b[?62;22c");
    ASSERT_TRUE(probe.wait_for_output("at least 80 x 25")) << probe.output();
    const std::size_t before = probe.output().size();
    probe.resize(25, 80);
    ASSERT_TRUE(probe.wait_for_output("KEY PROBE", 2s)) << probe.output();
    EXPECT_GT(probe.output().rfind("KEY PROBE"), before);
    EXPECT_TRUE(probe.keys().empty());
    probe.send("\x11");
    EXPECT_TRUE(probe.wait_for_exit());
}

// A terminal that goes away ends the program with a failure status, not by
// a crash (an abort would dump core).
TEST(TerminalInPty, AHangUpEndsTheProgramWithAFailureStatus) {
    ProbeInPty probe({.hang_up_blocked = true});
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(probe.start()) << probe.output();
    probe.hang_up();
    const auto status = probe.wait_for_exit();
    ASSERT_TRUE(status) << "the probe went on after its terminal was gone";
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
    if (WIFEXITED(*status)) {
        EXPECT_EQ(WEXITSTATUS(*status), 1);
    }
}

// Every signal that ends a process gives the terminal back first, then ends
// it as the signal does.
TEST(TerminalInPty, EndingSignalsGiveTheTerminalBack) {
    for (const int signal_number : {SIGTERM, SIGUSR1, SIGALRM, SIGXCPU, SIGTRAP}) {
        SCOPED_TRACE(::strsignal(signal_number));
        ProbeInPty probe;
        ASSERT_TRUE(probe.started());
        ASSERT_TRUE(probe.start()) << probe.output();
        ASSERT_EQ(::kill(probe.pid(), signal_number), 0);
        const auto status = probe.wait_for_exit();
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal_number);
        EXPECT_NE(probe.output().find("\x1b[?2026l\x1b[?2004l\x1b[<u"), std::string::npos);
    }
}

// A crash by stack overflow leaves no stack to run a handler on: the
// handler has a stack of its own, and the terminal is given back.
TEST(TerminalInPty, AStackOverflowGivesTheTerminalBack) {
    ProbeInPty probe;
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(probe.start()) << probe.output();
    probe.send("\x0f");  // Ctrl-O
    const auto status = probe.wait_for_exit(20s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status));
    EXPECT_NE(probe.output().find("\x1b[?2026l\x1b[?2004l\x1b[<u"), std::string::npos);
}

// The ways out that give the terminal back, each as the test brings it
// about: a key the probe ends on, or a signal.
struct WayOut {
    const char* name;
    std::string_view key;
    int signal_number = 0;
    bool ends_by_signal = false;
};
constexpr WayOut normal_end{.name = "the normal end", .key = "\x11"};  // Ctrl-Q
constexpr WayOut ending_signal{.name = "SIGTERM", .key = {}, .signal_number = SIGTERM, .ends_by_signal = true};
constexpr WayOut crash{.name = "a crash", .key = "\x0f", .ends_by_signal = true};  // Ctrl-O: stack overflow

void take_way_out(const ProbeInPty& probe, const WayOut& way) {
    if (way.key.empty()) ::kill(probe.pid(), way.signal_number);
    else probe.send(way.key);
}

constexpr std::string_view switch_off = "\x1b[<u";  // the kitty protocol's flags popped

// Takes the way out and waits for the last question after the keyboard
// protocol's switch-off: where it is in the output, npos when none came.
std::size_t take_way_out_to_last_question(ProbeInPty& probe, const WayOut& way) {
    const std::size_t started = probe.output().size();
    take_way_out(probe, way);
    if (!probe.wait_for_output(switch_off, 5s, started)) return std::string::npos;
    const std::size_t switched_off = probe.output().find(switch_off, started);
    if (!probe.wait_for_output(device_attributes_question, 5s, switched_off)) return std::string::npos;
    return probe.output().find(device_attributes_question, switched_off);
}

// What the terminal sent for the program and the program never read does
// not reach the shell: kitty's reports of keys let go before it took the
// protocol's switch-off in, answers still under way after it, up to the
// answer to the last question.  Keys typed for the shell after that answer,
// in the same write, are left to the shell.  (For the program, a byte sent
// before the switch-off is any byte that comes after its last read.)  A
// terminal may answer the start-up question only after the start-up wait (a
// slow link): its answer then comes just before the last one.
TEST(TerminalInPty, WhatTheTerminalSentForTheProgramDoesNotReachTheShell) {
    // Each way out with another terminal's answer to the last question.
    const struct {
        WayOut way;
        std::string_view answer;
        bool start_up_answer_late = false;
    } cases[] = {
        {.way = normal_end, .answer = "\x1b[?64;1;2;6;9;15;18;21;22c"},  // xterm
        {.way = ending_signal, .answer = "\x1b[?6c"},                     // the Linux console
        {.way = crash, .answer = "\x1b[?62;c"},                           // kitty
        {.way = normal_end, .answer = "\x1b[?62;c", .start_up_answer_late = true},     // kitty over a slow link
        {.way = ending_signal, .answer = "\x1b[?62;c", .start_up_answer_late = true},  // kitty over a slow link
    };
    // Keys let go: q with Ctrl (key 113, modifiers 5, event type 3), then
    // the left Ctrl key.
    constexpr std::string_view before_switch_off = "\x1b[113;5:3u\x1b[57442;5:3u";
    // Late answers: the terminal's name, "bce", the kitty flags (CSI ? as
    // DA1 begins), and the secondary device attributes (ending in c as DA1 does).
    constexpr std::string_view after_switch_off =
        "\x1bP>|kitty(0.26.5)\x1b\\\x1bP1+r626365\x1b\\\x1b[?31u\x1b[>1;4000;29c";
    constexpr std::string_view for_the_shell = "ls\r";
    for (const auto& [way, answer, start_up_answer_late] : cases) {
        SCOPED_TRACE(std::string(way.name) + (start_up_answer_late ? ", the start-up answer late" : ""));
        ProbeInPty probe({.keeps_input = true});
        ASSERT_TRUE(probe.started());
        if (start_up_answer_late) {
            // The screen is drawn once the start-up wait is over.
            ASSERT_TRUE(probe.wait_for_output(device_attributes_question));
            ASSERT_TRUE(probe.wait_for_output("KEY PROBE")) << probe.output();
        } else {
            ASSERT_TRUE(probe.start()) << probe.output();
        }
        const std::size_t started = probe.output().size();
        take_way_out(probe, way);
        ASSERT_TRUE(probe.wait_for_output(switch_off, 5s, started)) << testing::PrintToString(probe.output());
        const std::size_t switched_off = probe.output().find(switch_off, started);
        probe.send(before_switch_off);
        ASSERT_TRUE(probe.wait_for_output(device_attributes_question, 5s, switched_off)) << "no last question";
        const std::string_view start_up_answer = start_up_answer_late ? answer : "";
        probe.send(std::string(after_switch_off) + std::string(start_up_answer) + std::string(answer) +
                   std::string(for_the_shell));
        const auto status = probe.wait_for_exit();
        ASSERT_TRUE(status);
        EXPECT_EQ(WIFSIGNALED(*status), way.ends_by_signal);
        EXPECT_EQ(probe.left_unread(), for_the_shell);
    }
}

// An ending signal while the normal end waits for the last answer waits in
// turn until the terminal is given back: a handler would ask the last
// question again, read the first answer as its own, and leave the second to
// the shell.  The signal still ends the program.
TEST(TerminalInPty, ASignalDuringTheNormalEndWaitsUntilTheTerminalIsGivenBack) {
    constexpr std::string_view answer = "\x1b[?62;c";
    constexpr std::string_view for_the_shell = "ls\r";
    ProbeInPty probe({.keeps_input = true});
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(probe.start()) << probe.output();
    const std::size_t asked = take_way_out_to_last_question(probe, normal_end);
    ASSERT_NE(asked, std::string::npos) << "no last question";
    ASSERT_EQ(::kill(probe.pid(), SIGTERM), 0);
    // Until the signal is either held or has asked again.
    const auto deadline = Clock::now() + 5s;
    while (!probe.holds_signal(SIGTERM) && Clock::now() < deadline &&
           !probe.wait_for_output(device_attributes_question, 10ms, asked + 1)) {
    }
    // The terminal answers every question it was asked.
    const std::string& output = probe.output();
    std::string answers;
    for (auto at = asked; at != std::string::npos; at = output.find(device_attributes_question, at + 1))
        answers += answer;
    probe.send(answers + std::string(for_the_shell));
    const auto status = probe.wait_for_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
    EXPECT_EQ(probe.left_unread(), for_the_shell);
}

// A terminal that answers nothing holds the end up only for a moment.
TEST(TerminalInPty, ATerminalThatNeverAnswersTheLastQuestionLetsTheProgramEnd) {
    for (const WayOut& way : {normal_end, ending_signal}) {
        SCOPED_TRACE(way.name);
        ProbeInPty probe;
        ASSERT_TRUE(probe.started());
        ASSERT_TRUE(probe.start()) << probe.output();
        ASSERT_NE(take_way_out_to_last_question(probe, way), std::string::npos) << "no last question";
        const auto status = probe.wait_for_exit();
        ASSERT_TRUE(status) << "the program still waits for an answer";
        EXPECT_EQ(WIFSIGNALED(*status), way.ends_by_signal);
    }
}

}  // namespace
