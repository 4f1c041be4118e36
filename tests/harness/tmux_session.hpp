#pragma once
// A program running in a real terminal: a tmux server of the test's own,
// with one window of 100 x 30, typed at with send-keys and read with
// capture-pane.

#include <chrono>
#include <string>

namespace harness {

std::string shell_quote(const std::string& text);

// The README's command that builds the tool set and starts the painter,
// quoted for a shell.  Tests start the painter through it, so that whatever
// the painter needs beyond the build (its modules, its help library) is
// found as a user's run finds it.
std::string run_command();

// The painter started through the run command; once it ends the shell says
// "EXITED" and keeps the window open for the test to read.
std::string painter_command();

// The README's command that compiles a COBOL program against the library of
// the service routines (scripts/cobc.sh), quoted for a shell; cobc's
// arguments follow it.
std::string cobol_compile_command();

class TmuxSession {
public:
    // Runs the shell command in the directory, in a UTF-8 locale.
    TmuxSession(const std::string& shell_command, const std::string& directory);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Runs a tmux command against this server; its output.
    std::string tmux(const std::string& arguments) const;
    void keys(const std::string& names) const;
    std::string screen() const;
    std::string screen_with_colours() const;
    // The screen with its colours as a person sees them: each row's cells,
    // with the colours and renditions that hold for a cell ("{fg/bg/other}")
    // before it wherever they change, a blank's foreground left out, as it
    // does not show.  Rows end with '\n'.
    std::string screen_as_seen() const;
    bool alternate_screen() const;

    // Waits until the screen shows the text; false after the timeout.
    bool wait_for(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    std::string socket_;
};

// The painter's first steps in a session: its title window, any key, and the
// empty form with the status line.  False when either does not show in time
// (the first may take as long as the run command needs to build).
bool pass_painter_title(const TmuxSession& session, std::chrono::milliseconds title_timeout);

// From the painter's text mode: Alt-F5, the generator's key in the generate
// menu, and both corners marked where the marking puts the cursor (the
// view's first and last cells).  False when a step, or at last the
// generator's option line with its title, does not show in time.
bool generate_over_the_view(const TmuxSession& session, const std::string& menu_key, const std::string& option_title);

// Leaves a changed form without saving it: Esc, yes to the quit question,
// no to the save question.  False when a question does not show in time.
bool leave_painter_without_saving(const TmuxSession& session);

}  // namespace harness
