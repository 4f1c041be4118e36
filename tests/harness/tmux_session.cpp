#include "tmux_session.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>
#include <thread>

namespace harness {

std::string shell_quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string run_command() { return shell_quote(std::string(QUORVANE_SOURCE_DIR) + "/scripts/run.sh"); }

std::string painter_command() { return run_command() + "; echo EXITED; sleep 60"; }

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

namespace {

// The SGR parameters of capture-pane's output that set a colour: the
// foreground (3x, 9x, 38;...) or the background (4x, 10x, 48;...).
struct Pen {
    std::string foreground, background, other;
    bool operator==(const Pen&) const = default;
};

void apply_sgr(Pen& pen, const std::string& parameters) {
    std::vector<std::string> codes;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= parameters.size(); ++i)
        if (i == parameters.size() || parameters[i] == ';') {
            codes.push_back(parameters.substr(start, i - start));
            start = i + 1;
        }
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const std::string& code = codes[k];
        const int n = code.empty() ? 0 : std::stoi(code);
        if (n == 0) {
            pen = {};
        } else if (n == 38 || n == 48) {
            // 38;5;n or 38;2;r;g;b
            std::string colour = code;
            const std::size_t extra = k + 1 < codes.size() && codes[k + 1] == "5" ? 2 : 4;
            for (std::size_t e = 1; e <= extra && k + 1 < codes.size(); ++e) colour += ";" + codes[++k];
            (n == 38 ? pen.foreground : pen.background) = colour;
        } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
            pen.foreground = code;
        } else if (n == 39) {
            pen.foreground.clear();
        } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
            pen.background = code;
        } else if (n == 49) {
            pen.background.clear();
        } else {
            pen.other += code + ",";
        }
    }
}

}  // namespace

std::string TmuxSession::screen_as_seen() const {
    const std::string screen = screen_with_colours();
    std::string out;
    Pen pen;
    std::optional<Pen> shown;
    for (std::size_t i = 0; i < screen.size();) {
        const char c = screen[i];
        if (c == '\x1b' && i + 1 < screen.size() && screen[i + 1] == '[') {
            const std::size_t end = screen.find_first_not_of("0123456789;", i + 2);
            if (end == std::string::npos) break;
            if (screen[end] == 'm') apply_sgr(pen, screen.substr(i + 2, end - i - 2));
            i = end + 1;
            continue;
        }
        if (c == '\n') {
            out += '\n';
            shown.reset();
            ++i;
            continue;
        }
        std::size_t length = 1;
        while (i + length < screen.size() && (static_cast<unsigned char>(screen[i + length]) & 0xC0) == 0x80) ++length;
        // A blank shows only its background: it goes on in the pen shown
        // where that has its background.
        const bool blank = c == ' ' && pen.other.find("4,") == std::string::npos;
        const Pen seen = blank ? Pen{"", pen.background, ""} : pen;
        if (!(shown == seen || (blank && shown && shown->background == pen.background))) {
            out += "{" + seen.foreground + "/" + seen.background + "/" + seen.other + "}";
            shown = seen;
        }
        out += screen.substr(i, length);
        i += length;
    }
    return out;
}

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
