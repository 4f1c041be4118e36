// The generators from the painter in a real terminal.  ZARKE: a form with
// two fields, Alt-F5, Screen-Section, the region marked, Both; the .WSS and
// the .SS appear and compile.  PURNAX: the same form, Alt-F5, BMS-Map; the
// .MAP appears and passes the BMS source checker.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bms_checker.hpp"
#include "cobol_compiler.hpp"
#include "test_form.hpp"
#include "tests/harness/tmux_session.hpp"

namespace generators_test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A fresh directory for the painter to work in.
class GenerateInTmux : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/generate-tmux-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        directory = pattern;
    }
    void TearDown() override {
        if (!directory.empty()) fs::remove_all(directory);
    }

    // The painter, started as a user starts it: the run command alone gives
    // it its modules.
    harness::TmuxSession painter() const {
        return harness::TmuxSession(harness::painter_command(), directory.string());
    }

    fs::path directory;
};

// "Name:" and a field of eight X after it, "Age:" and a field of 999.
void paint_two_fields(const harness::TmuxSession& session) {
    session.keys("-l 'Name:              Age:'");
    ASSERT_TRUE(session.wait_for("Age:", 5s)) << session.screen();
    session.keys("F2");  // data mode
    ASSERT_TRUE(session.wait_for("Data", 5s)) << session.screen();
    session.keys("Home");
    session.keys("Right Right Right Right Right Right");
    session.keys("-l XXXXXXXX");
    session.keys("Right Right Right Right Right Right Right Right Right Right");
    session.keys("-l 999");
    session.keys("F2");  // back to text mode
    ASSERT_TRUE(session.wait_for("Text", 5s)) << session.screen();
}

// Leaves the painter without saving the form; the shell then says EXITED.
void quit_without_saving(const harness::TmuxSession& session) {
    ASSERT_TRUE(harness::leave_painter_without_saving(session)) << session.screen();
    EXPECT_TRUE(session.wait_for("EXITED", 5s)) << session.screen();
}

TEST_F(GenerateInTmux, ScreenSectionOfAFormWithTwoFields) {
    {
        const harness::TmuxSession session = painter();
        ASSERT_TRUE(harness::pass_painter_title(session, 300s)) << session.screen();
        paint_two_fields(session);

        ASSERT_TRUE(harness::generate_over_the_view(session, "F2", "Generate Screen Section Code :")) << session.screen();
        session.keys("F4");
        ASSERT_TRUE(session.wait_for("Screen:NEW", 10s)) << session.screen();
        for (int i = 0; i < 50 && !(fs::exists(directory / "NEW.WSS") && fs::exists(directory / "NEW.SS")); ++i)
            ::usleep(100000);
        quit_without_saving(session);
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
}

TEST_F(GenerateInTmux, BmsMapOfAFormWithTwoFields) {
    const fs::path map_file = directory / "NEW.MAP";
    const auto map_complete = [&] { return read_file(map_file).ends_with("DFHMSD TYPE=FINAL\r\n"); };
    {
        const harness::TmuxSession session = painter();
        ASSERT_TRUE(harness::pass_painter_title(session, 300s)) << session.screen();
        paint_two_fields(session);

        session.keys("M-F5");
        ASSERT_TRUE(session.wait_for("Generate COBOL Code:", 5s)) << session.screen();
        session.keys("F5");  // no region is marked for the map
        for (int i = 0; i < 100 && !map_complete(); ++i) ::usleep(100000);
        EXPECT_EQ(session.screen().find("Mark the upper left corner"), std::string::npos) << session.screen();
        quit_without_saving(session);
    }
    ASSERT_TRUE(map_complete()) << read_file(map_file);
    const std::string bytes = read_file(map_file);
    const auto faults = bms_source_faults(bytes);
    EXPECT_TRUE(faults.empty()) << faults.front();
    for (const char* record : {"NEW      DFHMDI SIZE=(24,80)\r\n", "               INITIAL='Name: '\r\n",
                               "UNFLD01  DFHMDF POS=(01,06),LENGTH=08,ATTRB=(UNPROT,NORM)\r\n",
                               "               INITIAL='Age: '\r\n",
                               "UNFLD02  DFHMDF POS=(01,24),LENGTH=03,ATTRB=(NUM,NORM)\r\n"})
        EXPECT_NE(bytes.find(record), std::string::npos) << record << bytes;
}

}  // namespace
}  // namespace generators_test
