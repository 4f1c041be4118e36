// ZARKE from the painter in a real terminal: a form with two fields,
// Alt-F5, Screen-Section, the region marked, Both; the .WSS and the .SS
// appear and compile.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "cobol_compiler.hpp"
#include "test_form.hpp"
#include "tests/harness/tmux_session.hpp"

namespace generators_test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(GenerateInTmux, ScreenSectionOfAFormWithTwoFields) {
    char pattern[] = "/tmp/generate-tmux-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path directory = pattern;
    {
        // Started as a user starts it: the run command alone gives the
        // painter its modules.
        harness::TmuxSession session(harness::run_command() + "; echo EXITED; sleep 60", directory.string());
        ASSERT_TRUE(harness::pass_painter_title(session, 300s)) << session.screen();
        session.keys("-l 'Name:              Age:'");
        ASSERT_TRUE(session.wait_for("Age:", 5s)) << session.screen();
        // Data mode: a field of eight X after "Name:", one of 999 after "Age:".
        session.keys("F2");
        ASSERT_TRUE(session.wait_for("Data", 5s)) << session.screen();
        session.keys("Home");
        session.keys("Right Right Right Right Right Right");
        session.keys("-l XXXXXXXX");
        session.keys("Right Right Right Right Right Right Right Right Right Right");
        session.keys("-l 999");
        session.keys("F2");  // back to text mode
        ASSERT_TRUE(session.wait_for("Text", 5s)) << session.screen();

        session.keys("M-F5");
        ASSERT_TRUE(session.wait_for("Generate COBOL Code:", 5s)) << session.screen();
        session.keys("F2");
        ASSERT_TRUE(session.wait_for("Mark the upper left corner of the window", 5s)) << session.screen();
        session.keys("Enter");
        ASSERT_TRUE(session.wait_for("Mark the lower right corner of the window", 5s)) << session.screen();
        session.keys("Enter");
        ASSERT_TRUE(session.wait_for("Generate Screen Section Code :", 10s)) << session.screen();
        session.keys("F4");
        ASSERT_TRUE(session.wait_for("Screen:NEW", 10s)) << session.screen();
        for (int i = 0; i < 50 && !(fs::exists(directory / "NEW.WSS") && fs::exists(directory / "NEW.SS")); ++i)
            ::usleep(100000);
        ASSERT_TRUE(harness::leave_painter_without_saving(session)) << session.screen();
        EXPECT_TRUE(session.wait_for("EXITED", 5s)) << session.screen();
    }
    ASSERT_TRUE(fs::exists(directory / "NEW.WSS"));
    ASSERT_TRUE(fs::exists(directory / "NEW.SS"));
    const std::string wss = read_generated_text(directory / "NEW.WSS");
    const std::string ss = read_generated_text(directory / "NEW.SS");
    EXPECT_NE(wss.find("NEW-SD-01                      PIC X(08)."), std::string::npos) << wss;
    EXPECT_NE(wss.find("NEW-SD-02                      PIC 9(03)."), std::string::npos) << wss;
    EXPECT_NE(ss.find("USING NEW-SD-02"), std::string::npos) << ss;
    const auto failures = compile_failures({{"painted in tmux", wss, ss}});
    EXPECT_TRUE(failures.empty()) << failures.front();
    fs::remove_all(directory);
}

}  // namespace
}  // namespace generators_test
