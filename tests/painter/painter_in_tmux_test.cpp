// QUORVANE in a real terminal, started with the README's run command in an
// empty directory: a form painted in two colours, saved, and loaded again
// after a restart, shows the same screen.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/harness/tmux_session.hpp"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The first screen row with its colours as a person sees them.
std::string first_row_with_colours(const harness::TmuxSession& session) {
    const std::string screen = session.screen_as_seen();
    return screen.substr(0, screen.find('\n'));
}

void pass_the_title(const harness::TmuxSession& session) {
    // The first start may build the program.
    ASSERT_TRUE(harness::pass_painter_title(session, 300s)) << session.screen();
}

TEST(PainterInTmux, APaintedFormComesBackAfterARestart) {
    char pattern[] = "/tmp/painter-tmux-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string directory = pattern;

    std::string painted;
    {
        harness::TmuxSession session(harness::painter_command(), directory);
        pass_the_title(session);
        // "Hello" in the normal attribute, " World" on a blue background.
        session.keys("-l Hello");
        session.keys("M-F8");
        session.keys("-l ' World'");
        ASSERT_TRUE(session.wait_for("Hello World", 5s)) << session.screen();
        painted = first_row_with_colours(session);

        session.keys("M-F4");
        ASSERT_TRUE(session.wait_for("Save Form: [NEW", 5s)) << session.screen();
        session.keys("-l HELLO");
        session.keys("Enter");
        ASSERT_TRUE(session.wait_for("Screen:HELLO", 5s)) << session.screen();
        session.keys("Escape");
        ASSERT_TRUE(session.wait_for("Are you sure you want to quit (Y/N)", 5s)) << session.screen();
        session.keys("y");
        ASSERT_TRUE(session.wait_for("EXITED", 5s)) << session.screen();
        EXPECT_NE(session.screen().find("Thanks for choosing Mivel for your COBOL development"), std::string::npos);
    }
    ASSERT_TRUE(fs::exists(directory + "/HELLO.SCR"));
    EXPECT_EQ(fs::file_size(directory + "/HELLO.SCR"), 8000u);

    {
        harness::TmuxSession session(harness::painter_command(), directory);
        pass_the_title(session);
        EXPECT_EQ(session.screen().find("Hello"), std::string::npos);
        session.keys("M-F3");
        ASSERT_TRUE(session.wait_for("Load Form: [NEW", 5s)) << session.screen();
        session.keys("-l HELLO");
        session.keys("Enter");
        ASSERT_TRUE(session.wait_for("Hello World", 5s)) << session.screen();
        ASSERT_TRUE(session.wait_for("Screen:HELLO", 5s)) << session.screen();
        EXPECT_EQ(first_row_with_colours(session), painted);
        // The blue background is there: PC blue is ANSI 44.
        EXPECT_TRUE(std::regex_search(painted, std::regex("/44/[^}]*\\}World"))) << painted;
        session.keys("Escape");
        ASSERT_TRUE(session.wait_for("Are you sure you want to quit (Y/N)", 5s)) << session.screen();
        session.keys("y");
        EXPECT_TRUE(session.wait_for("EXITED", 5s)) << session.screen();
    }
    fs::remove_all(directory);
}

}  // namespace
