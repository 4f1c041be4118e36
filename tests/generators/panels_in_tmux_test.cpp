// MIRDOL from the painter in a real terminal: a form with a field, Alt-F5,
// Panels, the region marked, Both; the .WSS and the .PDS appear, are
// complete, and compile.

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

// Drives the painter through a tmux session with the keys a user would press, then checks the two
// files it leaves in a temporary directory. A text and one numeric field are painted, a region of
// 2 rows by 20 columns is marked, and F4 asks for both files. Waits for screen texts keep the keys
// in step with the painter, which runs at its own pace. The files are read after the session has
// ended and are then handed to the COBOL compiler.
TEST(PanelsInTmux, PanelCodeOfAFormWithAField) {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/panels-tmux-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path directory = pattern;
    {
        // The session belongs to this block, so it is gone before the files are read below.
        harness::TmuxSession session(harness::painter_command(), directory.string());
        ASSERT_TRUE(harness::pass_painter_title(session, 300s)) << session.screen();
        session.keys("-l 'Total:'");
        ASSERT_TRUE(session.wait_for("Total:", 5s)) << session.screen();
        // Data mode: a field of ZZ9.99 after "Total:".
        session.keys("F2");
        ASSERT_TRUE(session.wait_for("Data", 5s)) << session.screen();
        session.keys("Home");
        // Seven steps from column 1 reach column 8, which leaves column 7 blank between "Total:"
        // and the field.
        session.keys("Right Right Right Right Right Right Right");
        session.keys("-l ZZ9.99");
        session.keys("F2");
        ASSERT_TRUE(session.wait_for("Text", 5s)) << session.screen();
        session.keys("Home");
        ASSERT_TRUE(session.wait_for("Col:01", 5s)) << session.screen();

        // The region: from the form's first cell to row 2, column 20.
        session.keys("M-F5");
        ASSERT_TRUE(session.wait_for("Generate COBOL Code:", 5s)) << session.screen();
        session.keys("F3");
        ASSERT_TRUE(session.wait_for("Mark the upper left corner of the window", 5s)) << session.screen();
        session.keys("Enter");
        ASSERT_TRUE(session.wait_for("Mark the lower right corner of the window", 5s)) << session.screen();
        // The second corner starts at the bottom right of the view.
        session.keys("Home Down");
        for (int i = 0; i < 19; ++i) session.keys("Right");
        ASSERT_TRUE(session.wait_for("Col:20", 5s)) << session.screen();
        session.keys("Enter");
        ASSERT_TRUE(session.wait_for("Generate Panels Code :", 10s)) << session.screen();
        ASSERT_TRUE(session.wait_for("F3=Create-Panel-Code", 5s)) << session.screen();
        session.keys("F4");
        ASSERT_TRUE(session.wait_for("Screen:NEW", 10s)) << session.screen();
        // Polls for at most 5 seconds, 50 times 100 ms. Running out is no failure here; the checks
        // after the block report the missing file.
        for (int i = 0; i < 50 && !(fs::exists(directory / "NEW.WSS") && fs::exists(directory / "NEW.PDS")); ++i)
            ::usleep(100000);
        ASSERT_TRUE(harness::leave_painter_without_saving(session)) << session.screen();
        EXPECT_TRUE(session.wait_for("EXITED", 5s)) << session.screen();
    }
    ASSERT_TRUE(fs::exists(directory / "NEW.WSS"));
    ASSERT_TRUE(fs::exists(directory / "NEW.PDS"));
    const std::string wss = read_generated_text(directory / "NEW.WSS");
    const std::string pds = read_generated_text(directory / "NEW.PDS");
    EXPECT_NE(wss.find("05  NEW-PANEL-LEN                 PIC 9(02) VALUE 20."), std::string::npos) << wss;
    EXPECT_NE(wss.find("05  NEW-PANEL-DEPTH               PIC 9(02) VALUE 02."), std::string::npos) << wss;
    EXPECT_NE(wss.find("05  NEW-SD-01                      PIC ZZ9.99."), std::string::npos) << wss;
    // 2 rows of 20 columns are 40 cells.
    EXPECT_NE(pds.find("MOVE 0040                 TO PPB-UPDATE-COUNT"), std::string::npos) << pds;
    EXPECT_EQ(records(pds).size(), 25u) << pds;
    const auto failures = compile_failures({panel_program("painted in tmux", wss, pds)});
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    fs::remove_all(directory);
}

}  // namespace
}  // namespace generators_test
