// TIBRALO from the painter in a real terminal: a form with two options,
// Alt-F5, Mivel-Objects, Menu-Object; the definition window with its help,
// its count and attribute, the termination keys, both options marked, F10;
// the .MNU appears and compiles.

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

TEST(MenuInTmux, TwoOptionMenuObject) {
    char pattern[] = "/tmp/menu-tmux-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path directory = pattern;
    {
        harness::TmuxSession session(harness::painter_command(), directory.string());
        ASSERT_TRUE(harness::pass_painter_title(session, 300s)) << session.screen();
        session.keys("-l 'File Open'");
        session.keys("Enter");
        session.keys("-l Exit");
        ASSERT_TRUE(session.wait_for("Exit", 5s)) << session.screen();

        session.keys("M-F5");
        ASSERT_TRUE(session.wait_for("Generate COBOL Code:", 5s)) << session.screen();
        session.keys("F8");
        ASSERT_TRUE(session.wait_for("Generate Screen Objects Code:", 5s)) << session.screen();
        session.keys("F2");
        ASSERT_TRUE(session.wait_for("Menu Object Definition Control", 10s)) << session.screen();
        // The help viewer of the painter, with the menu object's pages, and back.
        session.keys("F1");
        ASSERT_TRUE(session.wait_for("Page 1 of 3", 5s)) << session.screen();
        session.keys("Escape");
        ASSERT_TRUE(session.wait_for("(In hex)", 5s)) << session.screen();

        session.keys("-l 2");
        session.keys("Enter");
        session.keys("-l 1f");
        session.keys("F7");
        ASSERT_TRUE(session.wait_for("Term key 01 :", 5s)) << session.screen();
        session.keys("F1 F2 F3 F4 F5 F6 F7 F8 F9");
        ASSERT_TRUE(session.wait_for("Term key 09 : X'0043' F9-KEY", 5s)) << session.screen();
        session.keys("F10");
        ASSERT_TRUE(session.wait_for("F10=Generate-Menu", 5s)) << session.screen();

        session.keys("F8");
        ASSERT_TRUE(session.wait_for("Mark the start of option 01", 5s)) << session.screen();
        session.keys("Enter");
        ASSERT_TRUE(session.wait_for("Mark the ending point of your option.", 5s)) << session.screen();
        session.keys("Right Right Right Right Right Right Right Right Enter");
        ASSERT_TRUE(session.wait_for("Press Hot Key1 for this option.", 5s)) << session.screen();
        session.keys("-l f");
        ASSERT_TRUE(session.wait_for("Press Hot Key2 for this option.", 5s)) << session.screen();
        session.keys("F2");
        ASSERT_TRUE(session.wait_for("Mark the start of option 02", 5s)) << session.screen();
        // The second option marked from its last character to its first.
        session.keys("Down Left Left Left Left Left Enter");
        ASSERT_TRUE(session.wait_for("Mark the ending point of your option.", 5s)) << session.screen();
        session.keys("Left Left Left Enter");
        ASSERT_TRUE(session.wait_for("Press Hot Key1 for this option.", 5s)) << session.screen();
        session.keys("-l x");
        ASSERT_TRUE(session.wait_for("Press Hot Key2 for this option.", 5s)) << session.screen();
        session.keys("F3");
        ASSERT_TRUE(session.wait_for("F10=Generate-Menu", 5s)) << session.screen();

        session.keys("F10");
        ASSERT_TRUE(session.wait_for("Screen:NEW", 10s)) << session.screen();
        for (int i = 0; i < 50 && !fs::exists(directory / "NEW.MNU"); ++i) ::usleep(100000);
        session.keys("Escape");
        ASSERT_TRUE(session.wait_for("(Y/N)", 5s)) << session.screen();
        session.keys("y");
        ASSERT_TRUE(session.wait_for("save you", 5s)) << session.screen();
        session.keys("n");
        EXPECT_TRUE(session.wait_for("EXITED", 5s)) << session.screen();
    }
    ASSERT_TRUE(fs::exists(directory / "NEW.MNU"));
    const std::string mnu = read_generated_text(directory / "NEW.MNU");
    EXPECT_EQ(records(mnu).size(), 48u);
    EXPECT_NE(mnu.find("NEW-HIGH-ATTR"), std::string::npos) << mnu;
    EXPECT_NE(mnu.find("PIC X(01) VALUE X'1F'."), std::string::npos) << mnu;
    EXPECT_NE(mnu.find("PIC X(02) VALUE X'0044'."), std::string::npos) << mnu;
    EXPECT_NE(mnu.find("         'File Open'."), std::string::npos) << mnu;
    EXPECT_NE(mnu.find("         'Exit'."), std::string::npos) << mnu;
    EXPECT_NE(mnu.find("PIC X(02) VALUE X'4621'."), std::string::npos) << mnu;  // f as F, with its scan code
    const auto failures = compile_failures({{"menu marked in tmux", mnu, ""}});
    EXPECT_TRUE(failures.empty()) << failures.front();
    fs::remove_all(directory);
}

}  // namespace
}  // namespace generators_test
