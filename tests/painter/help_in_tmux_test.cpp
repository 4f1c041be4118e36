// The help of the painter in a real terminal: F1 shows the shipped help
// library's first page, F8 the next, and Esc gives the form back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/harness/temporary_directory.hpp"
#include "tests/harness/tmux_session.hpp"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(HelpInTmux, F1ShowsTheShippedPagesAndEscGivesTheFormBack) {
    harness::TemporaryDirectory directory("quorvane-help-tmux");
    // As a user starts it: the run command finds the help library itself.
    harness::TmuxSession session("unset COBDIR; " + harness::painter_command(), directory.path().string());

    ASSERT_TRUE(harness::pass_painter_title(session, 300s)) << session.screen();

    session.keys("F1");
    ASSERT_TRUE(session.wait_for("Help : Text Mode: Moving the Cursor and Typing", 5s)) << session.screen();
    EXPECT_TRUE(session.wait_for("Page 1 of 4", 1s)) << session.screen();
    EXPECT_EQ(session.screen().find("Screen:NEW"), std::string::npos) << session.screen();

    session.keys("F8");
    ASSERT_TRUE(session.wait_for("Help : Text Mode: Line and Character Keys", 5s)) << session.screen();
    EXPECT_TRUE(session.wait_for("Page 2 of 4", 1s)) << session.screen();

    session.keys("Escape");
    ASSERT_TRUE(session.wait_for("Screen:NEW", 5s)) << session.screen();
    EXPECT_EQ(session.screen().find("Help :"), std::string::npos) << session.screen();

    session.keys("Escape");
    ASSERT_TRUE(session.wait_for("Are you sure you want to quit (Y/N)", 5s)) << session.screen();
    session.keys("y");
    EXPECT_TRUE(session.wait_for("EXITED", 5s)) << session.screen();
}

// Started by the run command with a COBDIR of 200 characters (a checkout
// deep in the file system): F1 shows the help page.
TEST(HelpInTmux, ACobdirOf200CharactersHasHelp) {
    harness::TemporaryDirectory directory("quorvane-help-tmux");
    fs::path deep = directory.path();
    while (deep.string().size() + 8 < 200) deep /= "deeper";
    deep /= std::string(200 - deep.string().size() - 1, 'd');
    ASSERT_EQ(deep.string().size(), 200u);
    fs::create_directories(deep);
    fs::copy_file(HELP_LIBRARY_PATH, deep / "SORNEKA.SIL");
    const std::string command = "COBDIR=" + harness::shell_quote(deep.string()) + " " + harness::run_command() +
                                "; echo EXITED; sleep 60";
    harness::TmuxSession session(command, directory.path().string());
    ASSERT_TRUE(harness::pass_painter_title(session, 300s)) << session.screen();
    session.keys("F1");
    ASSERT_TRUE(session.wait_for("Help : Text Mode: Moving the Cursor and Typing", 5s)) << session.screen();
    session.keys("Escape");
    ASSERT_TRUE(session.wait_for("Screen:NEW", 5s)) << session.screen();
    session.keys("Escape");
    ASSERT_TRUE(session.wait_for("Are you sure you want to quit (Y/N)", 5s)) << session.screen();
    session.keys("y");
    EXPECT_TRUE(session.wait_for("EXITED", 5s)) << session.screen();
}

}  // namespace
