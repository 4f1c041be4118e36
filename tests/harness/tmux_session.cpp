#include "tmux_session.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace harness {

std::string shell_quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string run_command() { return shell_quote(std::string(QUORVANE_SOURCE_DIR) + "/scripts/run.sh"); }

std::string cobol_compile_command() { return shell_quote(std::string(QUORVANE_SOURCE_DIR) + "/scripts/cobc.sh"); }

TmuxSession::TmuxSession(const std::string& shell_command, const std::string& directory) {
    static std::atomic<int> serial{0};
    socket_ = "quorvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    tmux("new-session -d -s test -x 100 -y 30 -c " + shell_quote(directory) + " -e LANG=C.UTF-8 " +
         shell_quote("sh -c " + shell_quote(shell_command)));
}

TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string& arguments) const {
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

void TmuxSession::keys(const std::string& names) const { tmux("send-keys -t test " + names); }

std::string TmuxSession::screen() const { return tmux("capture-pane -p -t test"); }

std::string TmuxSession::screen_with_colours() const { return tmux("capture-pane -p -e -t test"); }

bool TmuxSession::alternate_screen() const {
    return tmux("display-message -p -t test '#{alternate_on}'") == "1\n";
}

bool TmuxSession::wait_for(const std::string& text, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (screen().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool pass_painter_title(const TmuxSession& session, std::chrono::milliseconds title_timeout) {
    if (!session.wait_for("Press any key to begin", title_timeout)) return false;
    session.keys("Enter");
    return session.wait_for("Screen:NEW", std::chrono::seconds(5));
}

bool generate_over_the_view(const TmuxSession& session, const std::string& menu_key, const std::string& option_title) {
    using std::chrono::seconds;
    session.keys("M-F5");
    if (!session.wait_for("Generate COBOL Code:", seconds(5))) return false;
    session.keys(menu_key);
    if (!session.wait_for("Mark the upper left corner of the window", seconds(5))) return false;
    session.keys("Enter");
    if (!session.wait_for("Mark the lower right corner of the window", seconds(5))) return false;
    session.keys("Enter");
    return session.wait_for(option_title, seconds(10));
}

bool leave_painter_without_saving(const TmuxSession& session) {
    session.keys("Escape");
    if (!session.wait_for("(Y/N)", std::chrono::seconds(5))) return false;
    session.keys("y");
    if (!session.wait_for("save you", std::chrono::seconds(5))) return false;
    session.keys("n");
    return true;
}

}  // namespace harness
