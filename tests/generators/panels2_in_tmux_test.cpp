// MIRDOL2 from the painter in a real terminal: a form with a push button and
// a vertical scroll bar painted from the character palette, Alt-F5, Panels2,
// the region marked, Text-Working-Storage; the .WSS appears and compiles.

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

std::string repeated(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += (i > 0 ? " " : "") + key;
    return keys;
}

TEST(Panels2InTmux, AButtonAndAScrollBar) {
    char pattern[] = "/tmp/panels2-tmux-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path directory = pattern;
    {
        harness::TmuxSession session(harness::painter_command(), directory.string());
        ASSERT_TRUE(harness::pass_painter_title(session, 300s)) << session.screen();
        // The palette's selection starts at code 33: 25 steps left reach 08h,
        // the button mark; Ctrl-F5 types the selected character.
        session.keys(repeated("C-F3", 25));
        session.keys("C-F5");
        session.keys("-l OK");
        session.keys("C-F5");
        session.keys("Space");
        // 16 steps right reach 18h, one more 19h: the two arrows of a vertical bar.
        session.keys(repeated("C-F4", 16));
        session.keys("C-F5 C-F4 C-F5");
        ASSERT_TRUE(session.wait_for("\u25D8OK\u25D8 \u2191\u2193", 10s)) << session.screen();

        ASSERT_TRUE(harness::generate_over_the_view(session, "F4", "Generate Panels2 Code :")) << session.screen();
        session.keys("F2");
        ASSERT_TRUE(session.wait_for("Screen:NEW", 10s)) << session.screen();
        for (int i = 0; i < 50 && !fs::exists(directory / "NEW.WSS"); ++i) ::usleep(100000);
        ASSERT_TRUE(harness::leave_painter_without_saving(session)) << session.screen();
        EXPECT_TRUE(session.wait_for("EXITED", 5s)) << session.screen();
    }
    ASSERT_TRUE(fs::exists(directory / "NEW.WSS"));
    const std::string wss = read_generated_text(directory / "NEW.WSS");
    EXPECT_NE(wss.find("05  NEW-PUSH-BUTTON01-LEN          COMP PIC 9(04) VALUE    2."), std::string::npos) << wss;
    EXPECT_NE(wss.find("'OK      "), std::string::npos) << wss;
    EXPECT_NE(wss.find("01  NEW-PANEL2-VERT-SCROLL-BAR     COMP."), std::string::npos) << wss;
    EXPECT_EQ(wss.find("HORZ"), std::string::npos) << wss;
    const auto failures = compile_failures({{"painted in tmux", wss, ""}});
    EXPECT_TRUE(failures.empty()) << failures.front();
    fs::remove_all(directory);
}

}  // namespace
}  // namespace generators_test
